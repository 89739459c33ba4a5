// SPDX-License-Identifier: MIT
// libFuzzer target over the graph-file readers and the placement: what graph_input.h checks of
// a reading, and a graph read placed by the drawing's rules and drawn by a session script that
// parses.
#include <cstdlib>
#include <string>

#include "graph_input.h"
#include "platform/harness/script.h"
#include "platform/harness/script_parser.h"
#include "platform/layout/drawing.h"
#include "platform/layout/layout.h"

namespace {

bool within_reach(platform::Pixel centre, platform::Pixel p) {
    return std::abs(centre.x - p.x) < 40 && std::abs(centre.y - p.y) < 40;
}

// The vertex whose reach holds p, when exactly one does.
int owner(const platform::GraphLayout& layout, platform::Pixel p) {
    int found = -1;
    for (size_t v = 0; v < layout.vertices.size(); v++)
        if (within_reach(layout.vertices[v], p)) {
            if (found >= 0) return -2;
            found = static_cast<int>(v);
        }
    return found;
}

void place(const platform::Graph& graph) {
    const platform::GraphLayout layout = platform::place_graph(graph, kFuzzName);
    for (size_t i = 0; i < layout.vertices.size(); i++) {
        const platform::Pixel c = layout.vertices[i];
        if (c.x < 20 || c.x > 620 || c.y < 46 || c.y > 320) broken("centre outside", std::to_string(i));
        for (size_t j = 0; j < i; j++)
            if (within_reach(layout.vertices[j], c)) broken("centres within reach", std::to_string(i));
    }
    for (size_t i = 0; i < graph.edges.size(); i++) {
        const platform::Segment s = layout.segments.at(i);
        if (owner(layout, s.from) != graph.edges[i].first || owner(layout, s.to) != graph.edges[i].second)
            broken("segment end", std::to_string(i));
        if (s.from.x == s.to.x || s.from.y == s.to.y) broken("segment straight", std::to_string(i));
        for (platform::Pixel p : {s.from, s.to})
            if (p.x <= 1 || p.x >= 639 || p.y <= 27 || p.y >= 328) broken("segment end outside", std::to_string(i));
    }
    platform::parse_script(platform::drawing_session(layout, kFuzzName), kFuzzName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    read_input(data, size, place);
    return 0;
}
