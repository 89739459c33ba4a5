// SPDX-License-Identifier: MIT
// GraphML written through Boost.Graph's writer, which is header-only (the page has it too):
// the drawing as an adjacency list.
#include "platform/graphfiles/graphml.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/graphml.hpp>
#include <boost/property_map/dynamic_property_map.hpp>
#include <sstream>
#include <string_view>

#include "platform/base/printable.h"

namespace platform {

namespace {

// A name as XML can hold it: a control byte other than a tab or a line end, or a byte of no
// UTF-8 character, has no place in an XML file, and stands as U+FFFD.
std::string xml_text(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        const size_t length = c >= 0x80 ? utf8_length(name.substr(i)) : 1;
        if (length == 0 || (c < 32 && c != '\t' && c != '\n' && c != '\r') || c == 127) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(name.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace

std::string graphml_text(const SavedDrawing& drawing) {
    using Drawing = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
    const size_t n = drawing.vertices.size();
    Drawing g(n);
    for (auto [u, v] : drawing.edges) boost::add_edge(u, v, g);
    std::vector<int> xs(n), ys(n), colours(n);
    std::vector<std::string> fills(n), names(n);
    bool coloured = false, named = false;
    for (size_t i = 0; i < n; ++i) {
        const SavedVertex& v = drawing.vertices[i];
        xs[i] = v.x;
        ys[i] = v.y;
        colours[i] = v.colour;
        if (v.colour >= 0) fills[i] = palette_hex(v.colour), coloured = true;
        if (!drawing.name(i).empty()) names[i] = xml_text(drawing.name(i)), named = true;
    }
    const auto index = get(boost::vertex_index, g);
    boost::dynamic_properties dp;
    dp.property("x", boost::make_iterator_property_map(xs.begin(), index));
    dp.property("y", boost::make_iterator_property_map(ys.begin(), index));
    if (coloured) {
        dp.property("colour", boost::make_iterator_property_map(colours.begin(), index));
        dp.property("fillcolor", boost::make_iterator_property_map(fills.begin(), index));
    }
    // The writer numbers the ids itself: the file's names go in a key of their own.
    if (named) dp.property("name", boost::make_iterator_property_map(names.begin(), index));
    int left_out = drawing.left_out;
    dp.property("left_out", boost::ref_property_map<Drawing*, int>(left_out));
    std::ostringstream out;
    boost::write_graphml(out, g, index, dp, true);
    return out.str();
}

}  // namespace platform
