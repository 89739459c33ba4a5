// SPDX-License-Identifier: MIT
// Speed of --open: a graph file's text read, placed and made into its drawing session, and that
// session played headlessly to the drawn screen, for Petersen's graph, a star, a circulant, 30
// vertices at a few densities and the complete graph on 30, in each format (bench/README.md
// has the figures).
#include <benchmark/benchmark.h>

#include <string>

#include "REDIRUV.h"
#include "common/graphs.h"
#include "graph/graph.h"
#include "platform/graphfiles/dimacs.h"
#include "platform/graphfiles/dot.h"
#include "platform/graphfiles/graphml_read.h"
#include "platform/harness/runtime.h"
#include "platform/layout/drawing.h"
#include "platform/layout/layout.h"
#include "platform/testing.h"

namespace {

// The graph as each format writes it, without positions: the layout runs too.
std::string text(int format, int n, const EdgeList& edges) {
    std::string out;
    if (format == 0) {
        out = "p edge " + std::to_string(n) + " " + std::to_string(edges.size()) + "\n";
        for (auto [u, v] : edges) out += "e " + std::to_string(u + 1) + " " + std::to_string(v + 1) + "\n";
    } else if (format == 1) {
        out = "graph {\n";
        for (int i = 0; i < n; i++) out += " v" + std::to_string(i) + ";\n";
        for (auto [u, v] : edges) out += " v" + std::to_string(u) + " -- v" + std::to_string(v) + ";\n";
        out += "}\n";
    } else {
        out = "<graphml><graph edgedefault=\"undirected\">\n";
        for (int i = 0; i < n; i++) out += "<node id=\"v" + std::to_string(i) + "\"/>\n";
        for (auto [u, v] : edges)
            out += "<edge source=\"v" + std::to_string(u) + "\" target=\"v" + std::to_string(v) + "\"/>\n";
        out += "</graph></graphml>\n";
    }
    return out;
}

platform::Graph read(int format, const std::string& text) {
    if (format == 0) return platform::read_dimacs(text, "bench");
    if (format == 1) return platform::read_dot(text, "bench");
    return platform::read_graphml(text, "bench");
}

// The graphs opened: Petersen's, a star, the circulant C30(7, 13) (the slowest to untangle of
// those tried), 30 vertices at 10 %, 20 % and 50 %, and the complete graph on 30.
struct Opened {
    int n;
    EdgeList edges;
};

Opened graph(int kind) {
    EdgeList e;
    Lcg rng{7};
    switch (kind) {
        case 0:
            for (int i = 0; i < 5; i++) e.insert(e.end(), {{i, (i + 1) % 5}, {i, i + 5}, {5 + i, 5 + (i + 2) % 5}});
            return {10, e};
        case 1:
            for (int i = 1; i < 29; i++) e.push_back({0, i});
            return {29, e};
        case 2:
            for (int i = 0; i < 30; i++) e.insert(e.end(), {{i, (i + 7) % 30}, {i, (i + 13) % 30}});
            return {30, e};
        case 3: return {30, random_edges(rng, 30, 10)};
        case 4: return {30, random_edges(rng, 30, 20)};
        case 5: return {30, random_edges(rng, 30, 50)};
        default: return {30, complete_graph(30)};
    }
}

// range(0): 0 DIMACS, 1 DOT, 2 GraphML; range(1): the graph, as above; range(2): 1 to play the
// drawing too.
void BM_Open(benchmark::State& state) {
    const int format = static_cast<int>(state.range(0));
    const auto [n, edges] = graph(static_cast<int>(state.range(1)));
    const std::string file = text(format, n, edges);
    state.counters["edges"] = static_cast<double>(edges.size());
    for (auto _ : state) {
        const platform::GraphLayout layout = platform::place_graph(read(format, file), "bench");
        const std::string session = platform::drawing_session(layout, "bench");
        if (state.range(2)) {
            platform::reset_for_tests();
            elimina();
            platform::use_script(session);
            try {
                Programa();
            } catch (const platform::RunEnded&) {
            }
            if (nnodos != n) state.SkipWithError("the drawing lost a vertex");
        }
        benchmark::DoNotOptimize(session.data());
    }
}
BENCHMARK(BM_Open)
    ->ArgNames({"format", "graph", "drawn"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 4, 5, 6}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
