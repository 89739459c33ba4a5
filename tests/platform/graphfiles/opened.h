// SPDX-License-Identifier: MIT
// Graph files opened in the tests: written to a scratch folder, drawn by the session the
// program makes of them, and read back from the drawing.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/fixture.h"
#include "graph/graph.h"
#include "platform/graphfiles/graphfile.h"
#include "platform/layout/drawing.h"
#include "platform/layout/layout.h"

using Edges = std::vector<std::pair<int, int>>;

class Opened : public Rediruv {
protected:
    void SetUp() override {
        Rediruv::SetUp();
        dir_ = std::filesystem::path(testing::TempDir()) / ("rediruv_graphs_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        Rediruv::TearDown();
    }
    std::string file(const std::string& name, const std::string& text) const {
        const std::filesystem::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    std::filesystem::path dir_;
};

// Plays the session that draws the graph file at path, then more (a script's lines).
inline platform::GraphLayout open_and_draw(const std::string& path, const std::string& more = "") {
    const platform::GraphLayout layout = platform::place_graph(platform::read_graph_file(path), path);
    run_session(platform::drawing_session(layout, path) + more);
    return layout;
}

// The edges "Colorea" derives from the drawing now, smaller index first, sorted.
inline Edges derived_edges() {
    ObtenFNC();
    Edges edges;
    for (int i = 0; i < MAXNODOS; i++)
        for (int j = 0; j < MAXNODOS; j++)
            if (matriz_adyacencia[i][j]) edges.push_back({i, j});
    return edges;
}

inline Edges sorted(Edges edges) {
    for (auto& [u, v] : edges)
        if (u > v) std::swap(u, v);
    std::sort(edges.begin(), edges.end());
    return edges;
}

// The vertex records in the order of their numbers.
inline std::vector<datos> records() {
    std::vector<datos> out;
    for (const datos* v = ultimo; v != nullptr; v = v->ant) out.push_back(*v);
    std::reverse(out.begin(), out.end());
    return out;
}

// "Colorea" pressed once the drawing is done.
inline const std::string kColorea = "click 312 425\nwait 100\n";

inline std::string dimacs(int n, const Edges& edges) {
    std::string out = "p edge " + std::to_string(n) + " " + std::to_string(edges.size()) + "\n";
    for (auto [u, v] : edges) out += "e " + std::to_string(u + 1) + " " + std::to_string(v + 1) + "\n";
    return out;
}

// Named graphs, vertices numbered from 0.
inline Edges petersen() {
    Edges e;
    for (int i = 0; i < 5; i++) e.insert(e.end(), {{i, (i + 1) % 5}, {i, i + 5}, {5 + i, 5 + (i + 2) % 5}});
    return e;
}

inline Edges wheel(int n) {  // a hub and a ring of n - 1
    Edges e;
    for (int i = 1; i < n; i++) e.insert(e.end(), {{0, i}, {i, i % (n - 1) + 1}});
    return e;
}

inline Edges complete(int n) {
    Edges e;
    for (int i = 0; i < n; i++)
        for (int j = i + 1; j < n; j++) e.push_back({i, j});
    return e;
}
