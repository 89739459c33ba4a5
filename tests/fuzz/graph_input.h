// SPDX-License-Identifier: MIT
// What the graph fuzz targets share: any bytes read as a graph file of the format the first
// byte chooses, and what the readers promise of the result: a graph of at most 30 vertices,
// each edge once, or one short printable line naming the file; never a crash or an access
// outside a buffer.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/graphfiles/graphfile.h"

inline const std::string kFuzzName = "fuzz.graph";

[[noreturn]] inline void broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_graph: %s: %s\n", what, detail.c_str());
    std::abort();
}

inline void check_read(const platform::Graph& graph) {
    if (graph.n < 0 || graph.n > platform::kMaxGraphVertices) broken("vertex count", std::to_string(graph.n));
    if (!graph.positions.empty() && static_cast<int>(graph.positions.size()) != graph.n)
        broken("positions", std::to_string(graph.positions.size()));
    for (const platform::Position& p : graph.positions)
        if (!(std::abs(p.x) <= platform::kMaxCoordinate) || !(std::abs(p.y) <= 2 * platform::kMaxCoordinate))
            broken("position", std::to_string(p.x) + " " + std::to_string(p.y));
    for (size_t i = 0; i < graph.edges.size(); i++) {
        auto [u, v] = graph.edges[i];
        if (u < 0 || u >= v || v >= graph.n) broken("edge", std::to_string(u) + " " + std::to_string(v));
        if (std::find(graph.edges.begin(), graph.edges.begin() + i, graph.edges[i]) != graph.edges.begin() + i)
            broken("edge twice", std::to_string(u) + " " + std::to_string(v));
    }
}

// Reads the input with the reader its first byte chooses and hands a graph read to use.
template <typename Use>
void read_input(const uint8_t* data, size_t size, Use use) {
    if (size == 0) return;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        // A seed's first byte is its format's row in the table as a digit, '0' the first.
        const size_t row = static_cast<uint8_t>(data[0] - '0') % std::size(platform::kGraphFormats);
        const platform::Graph graph = platform::read_graph(text, kFuzzName, platform::kGraphFormats[row]);
        check_read(graph);
        use(graph);
    } catch (const platform::GraphError& e) {
        const std::string what = e.what();
        if (!what.starts_with(kFuzzName + ":")) broken("message without the file's name", what);
        if (what.size() > 1024) broken("message too long", what.substr(0, 80));
        for (unsigned char c : what)
            if (c < 32 || c > 126) broken("message not one printable line", what);
    }
}
