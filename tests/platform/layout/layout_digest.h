// SPDX-License-Identifier: MIT
// A table of graphs and a digest of how the program lays each out (every candidate layout's
// positions to the bit, and the centres and segments finally drawn), which every build must
// give alike: the GCC test build, a clang build and the page's.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphfiles/graphfile.h"
#include "platform/layout/layout.h"

struct DigestGraph {
    std::string name;
    platform::Graph graph;
};

inline std::vector<DigestGraph> digest_graphs() {
    using Edges = std::vector<std::pair<int, int>>;
    std::vector<DigestGraph> out;
    auto add = [&](const std::string& name, int n, Edges edges) {
        platform::Graph g;
        g.n = n;
        for (auto [u, v] : edges) g.edges.push_back({u < v ? u : v, u < v ? v : u});
        out.push_back({name, std::move(g)});
    };
    auto cycle = [](int n, int from) {
        Edges e;
        for (int i = 0; i < n; i++) e.push_back({from + i, from + (i + 1) % n});
        return e;
    };
    for (int n : {3, 5, 8, 13}) add("cycle " + std::to_string(n), n, cycle(n, 0));
    for (auto [rows, columns] : {std::pair{3, 3}, std::pair{4, 6}}) {
        Edges e;
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < columns; c++) {
                if (c + 1 < columns) e.push_back({r * columns + c, r * columns + c + 1});
                if (r + 1 < rows) e.push_back({r * columns + c, (r + 1) * columns + c});
            }
        add("grid " + std::to_string(rows) + "x" + std::to_string(columns), rows * columns, e);
    }
    for (int n : {7, 16}) {
        Edges e = cycle(n - 1, 1);
        for (int i = 1; i < n; i++) e.push_back({0, i});
        add("wheel " + std::to_string(n), n, e);
    }
    for (int rungs : {4, 10}) {
        Edges e;
        for (int i = 0; i < rungs; i++) {
            e.push_back({i, rungs + i});
            if (i + 1 < rungs) e.insert(e.end(), {{i, i + 1}, {rungs + i, rungs + i + 1}});
        }
        add("ladder " + std::to_string(rungs), 2 * rungs, e);
    }
    // Random graphs from a fixed generator: sparse and dense, and one in pieces.
    uint32_t state = 12345;
    auto random_graph = [&](int n, uint32_t percent) {
        Edges e;
        for (int u = 0; u < n; u++)
            for (int v = u + 1; v < n; v++) {
                state = state * 1664525u + 1013904223u;
                if ((state >> 8) % 100 < percent) e.push_back({u, v});
            }
        return e;
    };
    add("random 20 at 8%", 20, random_graph(20, 8));
    add("random 30 at 10%", 30, random_graph(30, 10));
    add("random 30 at 20%", 30, random_graph(30, 20));
    add("random 30 at 60%", 30, random_graph(30, 60));
    add("random 12 at 90%", 12, random_graph(12, 90));
    return out;
}

// FNV-1a over the bits of every candidate's positions and over the drawing placed.
inline std::string layout_digest(const platform::Graph& graph) {
    uint64_t h = 14695981039346656037u;
    auto mix = [&h](uint64_t word) {
        for (int i = 0; i < 8; i++) h = (h ^ ((word >> (8 * i)) & 0xff)) * 1099511628211u;
    };
    for (const std::vector<platform::Position>& layout : platform::candidate_layouts(graph))
        for (const platform::Position& p : layout)
            for (double c : {p.x, p.y}) {
                uint64_t bits;
                std::memcpy(&bits, &c, sizeof bits);
                mix(bits);
            }
    const platform::GraphLayout placed = platform::place_graph(graph, "digest");
    for (const platform::Pixel& p : placed.vertices) mix(static_cast<uint32_t>(p.x)), mix(static_cast<uint32_t>(p.y));
    for (const platform::Segment& s : placed.segments)
        for (const platform::Pixel& p : {s.from, s.to})
            mix(static_cast<uint32_t>(p.x)), mix(static_cast<uint32_t>(p.y));
    char text[17];
    for (int i = 0; i < 16; i++) text[i] = "0123456789abcdef"[(h >> (60 - 4 * i)) & 0xf];
    text[16] = 0;
    return text;
}
