// SPDX-License-Identifier: MIT
// Speed of the exact colouring (--exact): a search that uses up its node budget, and families of
// graphs, each graph solved by the search (every vertex handed over in a colour of its own, the
// weakest first bound it could give) and, beside it in the same process, by CaDiCaL and
// CryptoMiniSat on the standard formula at the chromatic number N and at N - 1.
#include <benchmark/benchmark.h>
#include <cryptominisat5/cryptominisat.h>

#include <algorithm>
#include <bit>
#include <cadical.hpp>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
    char text[160];
    std::snprintf(text, sizeof text, format, a...);
    return text;
}

// Vertices round a ring of n, each joined to those at the distances of bits (bit d - 1: d).
Graph circulant(int n, uint32_t bits) {
    Graph c{"", n, {}};
    char distances[48] = "";
    for (int d = 1; d <= n / 2; d++)
        if ((bits >> (d - 1) & 1) != 0) {
            const size_t at = std::strlen(distances);
            std::snprintf(distances + at, sizeof distances - at, at ? ",%d" : "%d", d);
            for (int v = 0; v < n; v++)
                if (d < n - d || v < n / 2) c.edges.push_back({v, (v + d) % n});
        }
    c.name = name("C%d(%s)", n, distances);
    return c;
}

std::vector<Graph> random_graphs(uint32_t p) {
    std::vector<Graph> g;
    for (uint32_t seed = 1; seed <= 20; seed++) {
        Lcg rng{seed * 7919u + p};
        g.push_back({name("G(30, 0.%02u) seed %u", p, seed), MAXNODOS, random_edges(rng, MAXNODOS, p)});
    }
    return g;
}

// Circulants on 24 to 30 vertices, 20 distance sets drawn for each size.
std::vector<Graph> circulants() {
    std::vector<Graph> g;
    for (int n = 24; n <= MAXNODOS; n++) {
        Lcg rng{static_cast<uint32_t>(n) * 104729u};
        for (int i = 0; i < 20; i++) g.push_back(circulant(n, 1 + rng((1u << (n / 2)) - 1)));
    }
    return g;
}

// Circulants on 30 vertices with at most six distances: 300 drawn, and the slowest of all 9,948
// for the search before its upper bound (C30(2,5,7,8,10,12)) and since (C30(1,4,5,7,12)).
std::vector<Graph> sparse_circulants() {
    std::vector<Graph> g{circulant(30, 0b101011010010), circulant(30, 0b100001011001)};
    Lcg rng{30};
    while (g.size() < 302) {
        const uint32_t bits = 1 + rng((1u << 15) - 1);
        if (std::popcount(bits) <= 6) g.push_back(circulant(30, bits));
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

// The complements of the cycles on 4 to 30 vertices.
std::vector<Graph> cycle_complements() {
    std::vector<Graph> g;
    for (int n = 4; n <= MAXNODOS; n++) {
        Graph a{name("complement of C%d", n), n, {}};
        for (int u = 0; u < n; u++)
            for (int v = u + 2; v < n; v++)
                if (u != 0 || v != n - 1) a.edges.push_back({u, v});
        g.push_back(a);
    }
    return g;
}

// 30 vertices dealt at random into k colours, vertices of different colours joined with
// probability p: a colouring in k hidden in them.
std::vector<Graph> planted_colourings() {
    std::vector<Graph> g;
    for (int k = 3; k <= 8; k++)
        for (uint32_t p : {30u, 50u, 70u})
            for (uint32_t seed = 1; seed <= 5; seed++) {
                Lcg rng{seed * 31u + static_cast<uint32_t>(k) * 1009u + p};
                int colour[MAXNODOS];
                for (int& c : colour) c = static_cast<int>(rng(static_cast<uint32_t>(k)));
                Graph a{name("%d hidden, p 0.%02u, seed %u", k, p, seed), MAXNODOS, {}};
                for (int u = 0; u < MAXNODOS; u++)
                    for (int v = u + 1; v < MAXNODOS; v++)
                        if (colour[u] != colour[v] && rng(100) < p) a.edges.push_back({u, v});
                g.push_back(a);
            }
    return g;
}

double since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The standard formula of "g in k colours": variable (v - 1) * k + c for vertex v in colour c
// (from 1), some colour for each vertex, not both ends of an edge in one colour, and the clique
// the search kept fixed in colours 1 ... (as many of them as there are colours).
std::vector<std::vector<int>> formula(const Graph& g, int k) {
    std::vector<std::vector<int>> clauses;
    const auto x = [k](int v, int c) { return v * k + c; };
    for (int v = 0; v < g.n; v++) {
        clauses.emplace_back();
        for (int c = 1; c <= k; c++) clauses.back().push_back(x(v, c));
    }
    for (auto [u, v] : g.edges)
        for (int c = 1; c <= k; c++) clauses.push_back({-x(u, c), -x(v, c)});
    for (int i = 0; i < tam_clique && i < k; i++) clauses.push_back({x(clique_cromatico[i], i + 1)});
    return clauses;
}

// Seconds to build and solve the formula with CaDiCaL; satisfiable says what it found.
double cadical(const std::vector<std::vector<int>>& clauses, bool& satisfiable) {
    const auto t0 = std::chrono::steady_clock::now();
    CaDiCaL::Solver solver;
    for (const auto& clause : clauses) {
        for (int lit : clause) solver.add(lit);
        solver.add(0);
    }
    solver.set("quiet", 1);
    satisfiable = solver.solve() == 10;
    return since(t0);
}

// The same with CryptoMiniSat.
double cryptominisat(const std::vector<std::vector<int>>& clauses, int variables, bool& satisfiable) {
    const auto t0 = std::chrono::steady_clock::now();
    CMSat::SATSolver solver;
    solver.new_vars(static_cast<size_t>(variables));
    std::vector<CMSat::Lit> lits;
    for (const auto& clause : clauses) {
        lits.clear();
        for (int lit : clause) lits.push_back(CMSat::Lit(static_cast<uint32_t>(std::abs(lit) - 1), lit < 0));
        solver.add_clause(lits);
    }
    satisfiable = solver.solve() == CMSat::l_True;
    return since(t0);
}

// The search on one graph: its seconds, with nodos_exacto and the record of its clique left.
double exact(const Graph& g) {
    std::memset(matriz_adyacencia, 0, sizeof matriz_adyacencia);
    derived_graph(g.n, g.edges);
    int16_t vertex_colours[MAXNODOS];
    for (int v = 0; v < MAXNODOS; v++) vertex_colours[v] = static_cast<int16_t>(v + 1);
    const auto t0 = std::chrono::steady_clock::now();
    Cromatico(vertex_colours);
    return since(t0);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The solvers on the formulas at the chromatic number the search proved and one below, as the
// search left it: the seconds of each, the median of five runs, or of fewer where those would
// take more than a tenth of a second. False when one disagrees with the search.
bool by_solvers(const Graph& g, double& by_cadical, double& by_cryptominisat) {
    const int chi = cromatico;
    std::vector<std::vector<int>> clauses[2];
    for (int k = chi; k >= chi - 1 && k >= 1; k--) clauses[chi - k] = formula(g, k);
    std::vector<double> c, m;
    for (double spent = 0; c.size() < 5 && spent < 0.1;) {
        double s[2] = {0, 0};
        for (int k = chi; k >= chi - 1 && k >= 1; k--) {
            bool cadical_found = false, cryptominisat_found = false;
            s[0] += cadical(clauses[chi - k], cadical_found);
            s[1] += cryptominisat(clauses[chi - k], g.n * k, cryptominisat_found);
            if (cadical_found != (k == chi) || cryptominisat_found != (k == chi)) return false;
        }
        c.push_back(s[0]);
        m.push_back(s[1]);
        spent += s[0] + s[1];
    }
    by_cadical = median(c);
    by_cryptominisat = median(m);
    return true;
}

// Each iteration solves the whole family by the search, each graph's time its median over the
// iterations; the solvers, far slower on some graphs, solve each in the first (in the test
// build's single run, only the family's first graph). Counters in microseconds: the median graph
// of each, the slowest graph for the search with the solvers' times on it, and the slowest for
// each solver.
void family(benchmark::State& state, const std::vector<Graph>& graphs) {
    std::vector<std::vector<double>> exact_runs(graphs.size());
    std::vector<double> by_cadical(graphs.size()), by_cryptominisat(graphs.size());
    std::vector<int32_t> nodes(graphs.size());
    bool first = true;
    for (auto _ : state) {
        double whole = 0;
        for (size_t i = 0; i < graphs.size(); i++) {
            const double s = exact(graphs[i]);
            exact_runs[i].push_back(s);
            whole += s;
            nodes[i] = nodos_exacto;
            if (cromatico_cierto == 0) {
                state.SkipWithError(("not proved: " + graphs[i].name).c_str());
                return;
            }
            if (first && (!REDIRUV_BENCH_ONCE || i == 0) &&
                !by_solvers(graphs[i], by_cadical[i], by_cryptominisat[i])) {
                state.SkipWithError(("a solver disagrees with the search: " + graphs[i].name).c_str());
                return;
            }
        }
        first = false;
        state.SetIterationTime(whole);
    }
    std::vector<double> by_exact;
    for (const auto& r : exact_runs) by_exact.push_back(median(r));
    const size_t worst = static_cast<size_t>(std::max_element(by_exact.begin(), by_exact.end()) - by_exact.begin());
    state.counters["exact_median_us"] = median(by_exact) * 1e6;
    state.counters["cadical_median_us"] = median(by_cadical) * 1e6;
    state.counters["cms_median_us"] = median(by_cryptominisat) * 1e6;
    state.counters["exact_slowest_us"] = by_exact[worst] * 1e6;
    state.counters["slowest_nodes"] = nodes[worst];
    state.counters["cadical_on_it_us"] = by_cadical[worst] * 1e6;
    state.counters["cms_on_it_us"] = by_cryptominisat[worst] * 1e6;
    state.counters["cadical_slowest_us"] = *std::max_element(by_cadical.begin(), by_cadical.end()) * 1e6;
    state.counters["cms_slowest_us"] = *std::max_element(by_cryptominisat.begin(), by_cryptominisat.end()) * 1e6;
    const size_t hardest =
        static_cast<size_t>(std::max_element(by_cadical.begin(), by_cadical.end()) - by_cadical.begin());
    state.SetLabel(name("%zu graphs, the search's slowest %s, CaDiCaL's %s", graphs.size(), graphs[worst].name.c_str(),
                        graphs[hardest].name.c_str()));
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
        const double s = since(t0);
        state.SetIterationTime(s);
        longest = std::max(longest, s);
    }
    state.counters["nodes"] = nodos_exacto;
    state.counters["slowest_ms"] = longest * 1e3;
    state.counters["slowest_ns_per_node"] = longest * 1e9 / nodos_exacto;
    state.SetLabel(name("%zu edges, %s %d", edges.size(), cromatico_cierto ? "chromatic" : "at most", cromatico));
}
BENCHMARK(exhausted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

#define FAMILY(label, graphs) \
    BENCHMARK_CAPTURE(family, label, graphs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(runs(5))

FAMILY(random_30_at_10, random_graphs(10));
FAMILY(random_30_at_30, random_graphs(30));
FAMILY(random_30_at_50, random_graphs(50));
FAMILY(random_30_at_70, random_graphs(70));
FAMILY(random_30_at_90, random_graphs(90));
FAMILY(circulant_24_to_30, circulants());
FAMILY(sparse_circulant_30, sparse_circulants());
FAMILY(mycielski, mycielskis());
FAMILY(queens, queens_graphs());
FAMILY(kneser, knesers());
FAMILY(cycle_complement, cycle_complements());
FAMILY(planted, planted_colourings());

}  // namespace
