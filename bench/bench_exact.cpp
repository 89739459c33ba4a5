// SPDX-License-Identifier: MIT
// Speed of the exact colouring (--exact): a search that uses up its node budget, and the slowest
// graph of each family, every vertex handed over in a colour of its own (the weakest first bound
// the search could give).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "colouring/colouring.h"
#include "common/graphs.h"
#include "graph/graph.h"
#include "platform/testing.h"
#include "runs.h"

namespace {

struct Graph {
    std::string name;
    int n;
    EdgeList edges;
};

// A name from a printf format.
template <typename... A>
std::string name(const char* format, A... a) {
    char text[64];
    std::snprintf(text, sizeof text, format, a...);
    return text;
}

std::vector<Graph> random_graphs() {
    std::vector<Graph> g;
    for (int n = 1; n <= MAXNODOS; n++)
        for (uint32_t p = 0; p <= 100; p += 5)
            for (uint32_t seed = 1; seed <= 10; seed++) {
                Lcg rng{seed * 7919u + static_cast<uint32_t>(n) * 31u + p};
                g.push_back({name("n=%d p=%u%% seed %u", n, p, seed), n, random_edges(rng, n, p)});
            }
    return g;
}

std::vector<Graph> complete_graphs() {
    std::vector<Graph> g;
    for (int n = 1; n <= MAXNODOS; n++) g.push_back({name("K%d", n), n, complete_graph(n)});
    return g;
}

// The parts given by part[v], vertices of different parts joined.
Graph multipartite(const std::string& name, const std::vector<int>& part) {
    Graph a{name, static_cast<int>(part.size()), {}};
    for (int u = 0; u < a.n; u++)
        for (int v = u + 1; v < a.n; v++)
            if (part[static_cast<size_t>(u)] != part[static_cast<size_t>(v)]) a.edges.push_back({u, v});
    return a;
}

std::vector<Graph> multipartite_graphs() {
    std::vector<Graph> g;
    // Equal parts, vertices of one part together and dealt round the parts.
    for (int parts = 2; parts <= 15; parts++)
        for (int part_size = 1; parts * part_size <= MAXNODOS; part_size++) {
            std::vector<int> grouped, dealt;
            for (int v = 0; v < parts * part_size; v++) {
                grouped.push_back(v / part_size);
                dealt.push_back(v % parts);
            }
            g.push_back(multipartite(name("K%dx%d", parts, part_size), grouped));
            g.push_back(multipartite(name("K%dx%d dealt", parts, part_size), dealt));
        }
    // Random parts of 30 vertices in random order.
    for (uint32_t seed = 1; seed <= 200; seed++) {
        Lcg rng{seed};
        const int parts = 2 + static_cast<int>(rng(14));
        std::vector<int> part;
        for (int v = 0; v < MAXNODOS; v++) part.push_back(static_cast<int>(rng(static_cast<uint32_t>(parts))));
        g.push_back(multipartite(name("%d random parts, seed %u", parts, seed), part));
    }
    return g;
}

std::vector<Graph> mycielskis() {
    Graph m{"M2", 2, {{0, 1}}};
    std::vector<Graph> g;
    for (int i = 3; i <= 5; i++) {
        m = {"", 2 * m.n + 1, mycielski(m.n, m.edges)};
        m.name = name("M%d (%d vertices)", i, m.n);
        g.push_back(m);
    }
    return g;
}

// Every circulant on 24 to 30 vertices: vertices round a ring, each joined to those at the
// distances of one set out of 1 ... n / 2. The hardest family for the search.
std::vector<Graph> circulants() {
    std::vector<Graph> g;
    for (int n = 24; n <= MAXNODOS; n++)
        for (uint32_t distances = 1; distances < (1u << (n / 2)); distances++) {
            Graph c{name("C%d at %x", n, distances), n, {}};
            for (int v = 0; v < n; v++)
                for (int d = 1; d <= n / 2; d++)
                    if ((distances >> (d - 1) & 1) != 0 && (d < n - d || v < n / 2))
                        c.edges.push_back({v, (v + d) % n});
            g.push_back(c);
        }
    return g;
}

// The Kneser graphs of up to 30 vertices: the k-subsets of n, joined when disjoint.
std::vector<Graph> knesers() {
    std::vector<Graph> g;
    for (int n = 3; n <= 10; n++)
        for (int k = 1; 2 * k <= n; k++) {
            std::vector<uint32_t> parts;
            for (uint32_t m = 0; m < (1u << n); m++)
                if (std::popcount(m) == k) parts.push_back(m);
            if (parts.size() > static_cast<size_t>(MAXNODOS)) continue;
            Graph a{name("K(%d,%d)", n, k), static_cast<int>(parts.size()), {}};
            for (size_t p = 0; p < parts.size(); p++)
                for (size_t q = p + 1; q < parts.size(); q++)
                    if ((parts[p] & parts[q]) == 0) a.edges.push_back({static_cast<int>(p), static_cast<int>(q)});
            g.push_back(a);
        }
    return g;
}

// The queen graphs of up to 30 squares: joined when a queen moves from one to the other.
std::vector<Graph> queens_graphs() {
    std::vector<Graph> g;
    for (int rows = 2; rows * rows <= MAXNODOS; rows++)
        for (int columns = rows; rows * columns <= MAXNODOS; columns++) {
            Graph a{name("queens %dx%d", rows, columns), rows * columns, {}};
            for (int p = 0; p < a.n; p++)
                for (int q = p + 1; q < a.n; q++) {
                    const int fp = p / columns, cp = p % columns, fq = q / columns, cq = q % columns;
                    if (fp == fq || cp == cq || fp - cp == fq - cq || fp + cp == fq + cq) a.edges.push_back({p, q});
                }
            g.push_back(a);
        }
    return g;
}

// Complements of sparse random graphs: dense, with many colours.
std::vector<Graph> sparse_complements() {
    std::vector<Graph> g;
    for (int n = 20; n <= MAXNODOS; n++)
        for (uint32_t p = 2; p <= 25; p++)
            for (uint32_t seed = 1; seed <= 10; seed++) {
                Lcg rng{seed * 104729u + static_cast<uint32_t>(n) * 17u + p};
                std::vector<std::vector<bool>> sparse(static_cast<size_t>(n),
                                                      std::vector<bool>(static_cast<size_t>(n)));
                for (auto [a, b] : random_edges(rng, n, p))
                    sparse[static_cast<size_t>(a)][static_cast<size_t>(b)] = true;
                Graph a{name("complement of n=%d p=%u%% seed %u", n, p, seed), n, {}};
                for (int u = 0; u < n; u++)
                    for (int v = u + 1; v < n; v++)
                        if (!sparse[static_cast<size_t>(u)][static_cast<size_t>(v)]) a.edges.push_back({u, v});
                g.push_back(a);
            }
    return g;
}

// The chromatic number of g, found from the colouring that gives each vertex its own colour.
int16_t solve_exact(const Graph& g) {
    std::memset(matriz_adyacencia, 0, sizeof matriz_adyacencia);
    derived_graph(g.n, g.edges);
    int16_t vertex_colours[MAXNODOS];
    for (int v = 0; v < MAXNODOS; v++) vertex_colours[v] = static_cast<int16_t>(v + 1);
    return Cromatico(vertex_colours);
}

// Each iteration solves the whole family and reports the time of its slowest graph.
void slowest(benchmark::State& state, const std::vector<Graph>& family) {
    std::string worst;
    int16_t chi = 0;
    int32_t nodes = 0;
    int unproved = 0;  // graphs cut off by the node budget
    for (auto _ : state) {
        unproved = 0;
        double longest = 0;
        for (const Graph& g : family) {
            const auto t0 = std::chrono::steady_clock::now();
            const int16_t c = solve_exact(g);
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            unproved += cromatico_cierto == 0;
            if (s > longest) longest = s, worst = g.name, chi = c, nodes = nodos_exacto;
        }
        state.SetIterationTime(longest);
    }
    state.counters["nodes"] = nodes;
    state.SetLabel(name("slowest of %zu: %s, chromatic %d%s", family.size(), worst.c_str(), chi,
                        unproved ? ", some cut off" : ""));
}

// The costliest graph found, whose search uses up the whole node budget, started as "Colorea"
// starts it: from the colouring "Colorea" found. The slowest search of the iterations, and
// per node.
void exhausted(benchmark::State& state) {
    const EdgeList edges = costliest_exact_graph();
    platform::reset_for_tests();
    elimina();
    drawing(MAXNODOS, edges);
    exacto = 0;
    activa_DP();
    const std::vector<int> found = record_colours();
    double longest = 0;
    for (auto _ : state) {
        int16_t vertex_colours[MAXNODOS];
        for (int v = 0; v < MAXNODOS; v++) vertex_colours[v] = static_cast<int16_t>(found[static_cast<size_t>(v)]);
        const auto t0 = std::chrono::steady_clock::now();
        Cromatico(vertex_colours);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        longest = std::max(longest, s);
    }
    state.counters["nodes"] = nodos_exacto;
    state.counters["slowest_ms"] = longest * 1e3;
    state.counters["slowest_ns_per_node"] = longest * 1e9 / nodos_exacto;
    state.SetLabel(name("%zu edges, %s %d", edges.size(), cromatico_cierto ? "chromatic" : "at most", cromatico));
}
BENCHMARK(exhausted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_CAPTURE(slowest, random_1_to_30_every_density, random_graphs())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(runs(3));
BENCHMARK_CAPTURE(slowest, complete, complete_graphs())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(runs(3));
BENCHMARK_CAPTURE(slowest, complete_multipartite, multipartite_graphs())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(runs(3));
BENCHMARK_CAPTURE(slowest, mycielski, mycielskis())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(runs(3));
BENCHMARK_CAPTURE(slowest, circulant_24_to_30, circulants())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(runs(3));
BENCHMARK_CAPTURE(slowest, kneser, knesers())->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(runs(3));
BENCHMARK_CAPTURE(slowest, queens, queens_graphs())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(runs(3));
BENCHMARK_CAPTURE(slowest, complement_of_sparse, sparse_complements())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(runs(3));

}  // namespace
