// SPDX-License-Identifier: MIT
// GraphML graph files read, through Boost.Graph's compiled reader.
#pragma once
#include <string>
#include <string_view>

#include "platform/graphfiles/graphfile.h"

namespace platform {

// Whether a file whose name says nothing is GraphML, by its first word (start): XML's '<'.
bool starts_as_graphml(std::string_view start);

// Reads GraphML text named name in messages: its one graph, with the vertices' `x` and `y`
// where every vertex has both, within the bounds of scan_graphml. A graph with directed edges,
// some or all, is read as undirected (Graph::directed). Throws GraphError.
Graph read_graphml(const std::string& text, const std::string& name);

}  // namespace platform
