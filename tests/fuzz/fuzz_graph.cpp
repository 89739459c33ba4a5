// SPDX-License-Identifier: MIT
// libFuzzer target over the graph-file readers and the placement: any bytes, read as DIMACS, DOT
// or GraphML (the first byte chooses), end in a graph of at most 30 vertices placed by the
// drawing's rules and drawn by a session script that parses, or in one short printable line
// naming the file; never a crash or an access outside a buffer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/graphfiles/dimacs.h"
#include "platform/graphfiles/dot.h"
#include "platform/graphfiles/drawing.h"
#include "platform/graphfiles/graphml_read.h"
#include "platform/graphfiles/layout.h"
#include "platform/harness/script.h"

namespace {

const std::string kName = "fuzz.graph";

[[noreturn]] void broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_graph: %s: %s\n", what, detail.c_str());
    std::abort();
}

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

void check(const platform::Graph& graph) {
    if (graph.n < 0 || graph.n > platform::kMaxGraphVertices) broken("vertex count", std::to_string(graph.n));
    if (!graph.positions.empty() && static_cast<int>(graph.positions.size()) != graph.n)
        broken("positions", std::to_string(graph.positions.size()));
    for (size_t i = 0; i < graph.edges.size(); i++) {
        auto [u, v] = graph.edges[i];
        if (u < 0 || u >= v || v >= graph.n) broken("edge", std::to_string(u) + " " + std::to_string(v));
        if (std::find(graph.edges.begin(), graph.edges.begin() + i, graph.edges[i]) != graph.edges.begin() + i)
            broken("edge twice", std::to_string(u) + " " + std::to_string(v));
    }
    const platform::GraphLayout layout = platform::place_graph(graph, kName);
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
    platform::parse_script(platform::drawing_session(layout, kName), kName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 3) {
            case 0: check(platform::read_dimacs(text, kName)); break;
            case 1: check(platform::read_dot(text, kName)); break;
            default: check(platform::read_graphml(text, kName)); break;
        }
    } catch (const platform::GraphError& e) {
        const std::string what = e.what();
        if (!what.starts_with(kName + ":")) broken("message without the file's name", what);
        if (what.size() > 1024) broken("message too long", what.substr(0, 80));
        for (unsigned char c : what)
            if (c < 32 || c > 126) broken("message not one printable line", what);
    }
    return 0;
}
