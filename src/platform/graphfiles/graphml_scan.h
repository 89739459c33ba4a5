// SPDX-License-Identifier: MIT
// What a GraphML file may cost, bounded before an XML reader sees it: one pass over its tags,
// with no library of its own, so every build that reads GraphML bounds it alike.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct GraphmlScan {
    // The file for Boost.Graph's reader: GraphML's own elements without their namespace prefix
    // (`<g:node>` as `<node>`) and every edge undirected.
    std::string text;
    bool directed = false;  // some edge of the file has a direction
    // The vertices' ids in the order the reader adds them: the graph's nodes, then what its
    // edges name besides; as far as a drawing holds and one more.
    std::vector<std::string> ids;
};

// Scans GraphML text within what a graph of 30 vertices with a drawing tool's data needs
// (nesting, elements, attributes, keys, edges, the length of a name). Throws GraphError
// "NAME:LINE: reason" for a file past a bound, with a hyperedge, a graph nested in another
// element than graphml, a second graph or none. Where the text stops being XML as the reader
// parses it, the text is cut just after that point, so that the reader names the fault and
// never reads past the bounds.
GraphmlScan scan_graphml(std::string_view text, const std::string& name);

}  // namespace platform
