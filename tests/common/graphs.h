// SPDX-License-Identifier: MIT
// Graphs the tests and benchmarks share: named and random edge lists, put straight into the
// matrix, drawn as records, as a session that draws them or as a DIMACS file; and the graph read
// back from the drawing.
#pragma once
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/script_lines.h"
#include "graph/graph.h"

using EdgeList = std::vector<std::pair<int, int>>;

// The derived graph as the adjacency derivation leaves it: one upper cell per edge.
inline void derived_graph(int n, const EdgeList& edges) {
    nnodos = static_cast<int8_t>(n);
    for (auto [a, b] : edges) matriz_adyacencia[a < b ? a : b][a < b ? b : a] = 1;
    int count = 0;
    for (int p = 0; p < n; p++)
        for (int q = 0; q < n; q++) count += matriz_adyacencia[p][q];
    noincid = static_cast<int8_t>(count < 127 ? count : 127);
}

// Centre of vertex i on a grid of 10 columns spaced 60 pixels apart, every centre differing
// from the previous one in both coordinates (as the vertex mode requires).
inline std::pair<int, int> vertex_centre(int i) { return {40 + 60 * (i % 10) + i / 10, 55 + 90 * (i / 10) + i % 10}; }

// The same graph as a drawing: vertex records in index order and one segment per edge.
inline void drawing(int n, const EdgeList& edges) {
    for (int i = 0; i < n; i++) {
        auto [x, y] = vertex_centre(i);
        push(static_cast<int16_t>(x), static_cast<int16_t>(y), -1);
        nnodos++;
    }
    for (auto [p, q] : edges) {
        const int a = p < q ? p : q, b = p < q ? q : p;  // the later centre lies lower
        auto [xa, ya] = vertex_centre(a);
        auto [xb, yb] = vertex_centre(b);
        push1(static_cast<int16_t>(xa + 3), static_cast<int16_t>(ya - 3), static_cast<int16_t>(xb - 3),
              static_cast<int16_t>(yb + 3));
    }
}

// Small deterministic generator for random graphs.
struct Lcg {
    uint32_t s;
    uint32_t operator()(uint32_t n) {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) % n;
    }
};

// Every pair joined with probability num / 100.
inline EdgeList random_edges(Lcg& rng, int n, uint32_t num) {
    EdgeList a;
    for (int p = 0; p < n; p++)
        for (int q = p + 1; q < n; q++)
            if (rng(100) < num) a.push_back({p, q});
    return a;
}

// Each edge smaller index first, the edges sorted.
inline EdgeList sorted(EdgeList edges) {
    for (auto& [u, v] : edges)
        if (u > v) std::swap(u, v);
    std::sort(edges.begin(), edges.end());
    return edges;
}

inline EdgeList complete_graph(int n) {
    EdgeList a;
    for (int p = 0; p < n; p++)
        for (int q = p + 1; q < n; q++) a.push_back({p, q});
    return a;
}

inline EdgeList path(int n) {
    EdgeList e;
    for (int i = 0; i + 1 < n; i++) e.push_back({i, i + 1});
    return e;
}

// Vertices first ... first + n - 1 round a ring.
inline EdgeList cycle(int n, int first = 0) {
    EdgeList e;
    for (int i = 0; i < n; i++) e.push_back({first + i, first + (i + 1) % n});
    return e;
}

inline EdgeList star(int n) {
    EdgeList e;
    for (int i = 1; i < n; i++) e.push_back({0, i});
    return e;
}

// Hub 0 and a rim 1 ... n - 1.
inline EdgeList wheel(int n) {
    EdgeList e;
    for (int i = 1; i < n; i++) e.insert(e.end(), {{0, i}, {i, i % (n - 1) + 1}});
    return e;
}

inline EdgeList grid(int rows, int columns) {
    EdgeList e;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++) {
            if (c + 1 < columns) e.push_back({r * columns + c, r * columns + c + 1});
            if (r + 1 < rows) e.push_back({r * columns + c, (r + 1) * columns + c});
        }
    return e;
}

// A planar graph: a grid with a diagonal in every other cell, triangles beside squares.
inline EdgeList triangulated_grid(int rows, int columns) {
    EdgeList e = grid(rows, columns);
    for (int r = 0; r + 1 < rows; r++)
        for (int c = (r % 2); c + 1 < columns; c += 2) e.push_back({r * columns + c, (r + 1) * columns + c + 1});
    return sorted(e);
}

// Sides 0 ... m - 1 and m ... m + n - 1.
inline EdgeList complete_bipartite(int m, int n) {
    EdgeList e;
    for (int p = 0; p < m; p++)
        for (int q = 0; q < n; q++) e.push_back({p, m + q});
    return e;
}

inline EdgeList binary_tree(int n) {
    EdgeList e;
    for (int i = 1; i < n; i++) e.push_back({(i - 1) / 2, i});
    return e;
}

// Outer cycle 0 ... 4, inner pentagram 5 ... 9.
inline EdgeList petersen() {
    EdgeList e;
    for (int i = 0; i < 5; i++) e.insert(e.end(), {{i, (i + 1) % 5}, {i, i + 5}, {5 + i, 5 + (i + 2) % 5}});
    return e;
}

// Mycielski's construction on n vertices: triangle-free, one colour more.
inline EdgeList mycielski(int n, const EdgeList& g) {
    EdgeList m = g;
    for (auto [u, v] : g) {
        m.push_back({u, n + v});
        m.push_back({v, n + u});
    }
    for (int u = 0; u < n; u++) m.push_back({n + u, 2 * n});
    return m;
}

// Vertices 0 ... n - 1 in a ring, each joined to those at the given distances round it.
inline EdgeList circulant(int n, const std::vector<int>& distances) {
    std::set<std::pair<int, int>> pairs;
    for (int v = 0; v < n; v++)
        for (int d : distances) {
            const int u = (v + d) % n;
            pairs.insert({v < u ? v : u, v < u ? u : v});
        }
    return {pairs.begin(), pairs.end()};
}

// Squares of a rows x cols board, joined when a queen moves from one to the other.
inline EdgeList queen(int rows, int cols) {
    EdgeList a;
    for (int p = 0; p < rows * cols; p++)
        for (int q = p + 1; q < rows * cols; q++) {
            const int rp = p / cols, cp = p % cols, rq = q / cols, cq = q % cols;
            if (rp == rq || cp == cq || rp - cp == rq - cq || rp + cp == rq + cq) a.push_back({p, q});
        }
    return a;
}

// The Frucht graph: a 12-cycle and the chords of its LCF notation. Cubic and 3-colourable.
inline EdgeList frucht() {
    const int jumps[12] = {-5, -2, -4, 2, 5, -2, 2, 5, -2, -5, 4, 2};
    EdgeList a;
    for (int v = 0; v < 12; v++) {
        a.push_back({v, (v + 1) % 12});
        const int u = (v + jumps[v] + 12) % 12;
        if (v < u) a.push_back({v, u});
    }
    return a;
}

// The graph as a DIMACS file.
inline std::string dimacs(int n, const EdgeList& edges) {
    std::string out = "p edge " + std::to_string(n) + " " + std::to_string(edges.size()) + "\n";
    for (auto [u, v] : edges) out += "e " + std::to_string(u + 1) + " " + std::to_string(v + 1) + "\n";
    return out;
}

// The edges "Colorea" derives from the drawing now, smaller index first, sorted.
inline EdgeList derived_edges() {
    ObtenFNC();
    EdgeList edges;
    for (int i = 0; i < MAXNODOS; i++)
        for (int j = 0; j < MAXNODOS; j++)
            if (matriz_adyacencia[i][j]) edges.push_back({i, j});
    return edges;
}

// The vertex records in the order of their numbers.
inline std::vector<datos> records() {
    std::vector<datos> out;
    for (const datos* v = ultimo; v != nullptr; v = v->ant) out.push_back(*v);
    std::reverse(out.begin(), out.end());
    return out;
}

// Colours of the vertex records by vertex index.
inline std::vector<int> record_colours() {
    std::vector<int> vertex_colours(static_cast<size_t>(nnodos));
    int index = nnodos - 1;
    for (datos* r = ultimo; r != nullptr; r = r->ant) vertex_colours[static_cast<size_t>(index--)] = r->color;
    return vertex_colours;
}

// A session that places the vertices in "Nodo" mode, draws each edge in its own "Arista" run,
// then presses "Colorea" and "Salir".
inline std::string drawing_session(int n, const EdgeList& edges) {
    std::string s;
    if (n > 0) {
        s += click(160, 425);
        for (int i = 0; i < n; i++) s += click(vertex_centre(i).first, vertex_centre(i).second);
        s += click(160, 425);
    }
    for (auto [p, q] : edges) {
        const int a = p < q ? p : q, b = p < q ? q : p;
        s += click(237, 425) + click(vertex_centre(a).first + 3, vertex_centre(a).second - 3) +
             click(vertex_centre(b).first - 3, vertex_centre(b).second + 3);
    }
    return s + click(312, 425) + click(537, 425);
}

// The costliest graph found for the exact search: edge flips on 30 vertices, kept where the search
// that uses up its node budget took longer. "Cromatico: <= 6", from the colouring "Colorea" finds
// or from first fit.
inline EdgeList costliest_exact_graph() {
    return {{0, 5},   {0, 6},   {0, 8},   {0, 15},  {0, 25},  {1, 7},   {1, 12},  {1, 18},  {1, 25},  {1, 27},
            {2, 3},   {2, 7},   {2, 12},  {2, 16},  {2, 21},  {2, 24},  {2, 26},  {2, 27},  {3, 7},   {3, 11},
            {3, 13},  {3, 18},  {3, 21},  {3, 24},  {3, 27},  {3, 29},  {4, 8},   {4, 9},   {4, 17},  {4, 20},
            {4, 22},  {5, 9},   {5, 15},  {5, 20},  {5, 28},  {6, 7},   {6, 15},  {6, 25},  {6, 29},  {7, 11},
            {7, 12},  {7, 21},  {7, 24},  {7, 26},  {7, 28},  {8, 12},  {8, 24},  {8, 27},  {9, 15},  {9, 16},
            {9, 20},  {10, 11}, {10, 13}, {10, 15}, {10, 17}, {10, 18}, {10, 24}, {11, 13}, {11, 19}, {11, 21},
            {11, 29}, {12, 13}, {12, 14}, {12, 15}, {12, 19}, {12, 29}, {13, 16}, {13, 19}, {13, 21}, {13, 23},
            {13, 27}, {13, 29}, {14, 15}, {14, 16}, {14, 17}, {14, 22}, {15, 23}, {15, 25}, {15, 26}, {15, 28},
            {16, 19}, {16, 26}, {16, 27}, {16, 29}, {17, 18}, {17, 20}, {17, 28}, {18, 22}, {18, 28}, {19, 21},
            {19, 23}, {19, 26}, {19, 29}, {20, 27}, {21, 23}, {21, 26}, {22, 24}, {22, 25}, {22, 29}, {23, 24},
            {23, 26}, {23, 29}, {24, 26}, {24, 29}, {27, 29}};
}

// The most rounds of exact_colourings_session on costliest_exact_graph() a script may hold.
constexpr int kCostliestExactRounds = 134;

// A session that asks for as many exact colourings of a graph as a script can in the least
// time, each after the graph is drawn again: `exact`, then rounds of "Borrar", the graph drawn
// as drawing_session draws it but each press one poll long and the next as soon as the mode's
// pause after it ends, and "Colorea".
inline std::string exact_colourings_session(int n, const EdgeList& edges, int rounds) {
    std::string round = press(87, 425, 1) + press(160, 425, 1);
    for (int i = 0; i < n; i++) round += press(vertex_centre(i).first, vertex_centre(i).second, 200);
    round += press(160, 425, 200);
    for (auto [p, q] : edges) {
        const int a = p < q ? p : q, b = p < q ? q : p;
        round += press(237, 425, 1) + press(vertex_centre(a).first + 3, vertex_centre(a).second - 3, 1) +
                 press(vertex_centre(b).first - 3, vertex_centre(b).second + 3, 300);
    }
    round += press(312, 425, 1);
    std::string s = "exact\n";
    for (int r = 0; r < rounds; r++) s += round;
    return s;
}
