// SPDX-License-Identifier: MIT
// The clause matrix and the clause solver: rows in their order, the solver's traces, capacity.
#include <cstring>
#include <vector>

#include "colouring/colouring.h"
#include "common/fixture.h"
#include "common/graphs.h"

using Clauses = Rediruv;

namespace {

constexpr int8_t N = -1;  // 255: the variable does not occur

std::vector<int8_t> row(int y, int columns) { return {matriz_FNC[y] + 1, matriz_FNC[y] + 1 + columns}; }

const EdgeList path_graph = {{0, 1}, {1, 2}};

}  // namespace

TEST_F(Clauses, PathWithTwoColoursGivesTheTenRows) {
    derived_graph(3, path_graph);
    Colores = 2;
    LlenaMatrizFNC();
    const std::vector<std::vector<int8_t>> expected_rows = {
        {1, 1, N, N, N, N}, {N, N, 1, 1, N, N}, {N, N, N, N, 1, 1}, {0, 0, N, N, N, N}, {N, N, 0, 0, N, N},
        {N, N, N, N, 0, 0}, {0, N, 0, N, N, N}, {N, 0, N, 0, N, N}, {N, N, 0, N, 0, N}, {N, N, N, 0, N, 0},
    };
    for (int y = 0; y < 10; y++) {
        EXPECT_EQ(matriz_FNC[y][0], 1) << y;
        EXPECT_EQ(row(y, 6), expected_rows[y]) << "row " << y;
    }
}

TEST_F(Clauses, RebuildTouchesOnlyTheRowsAndColumnsInUse) {
    std::memset(matriz_FNC, 77, sizeof matriz_FNC);
    derived_graph(3, path_graph);
    Colores = 2;
    LlenaMatrizFNC();
    for (int y = 0; y < FILAS_FNC; y++)
        for (int x = 0; x < COLUMNAS_FNC; x++)
            if (y >= 10 || x > 6) {
                ASSERT_EQ(matriz_FNC[y][x], 77) << y << "," << x;
            }
}

// Preset 7 shows which entries the solver assigned. Each solve runs on a matrix left by a
// larger one, whose cells outside the rows and columns in use must not matter.
TEST_F(Clauses, SolverTracesOnSmallGraphs) {
    struct Case {
        const char* name;
        int n;
        EdgeList edges;
        int16_t colours;
        std::vector<int8_t> vreduce;  // entries 0 ... n * colours - 1 after the solve
        int empty_clause;             // the empty clause a failure stops at, or -1
    };
    const Case cases[] = {
        {"path, two colours", 3, path_graph, 2, {1, 0, 0, 1, 1, 0}, -1},
        {"path, three colours", 3, path_graph, 3, {1, 0, 1, 0, 1, 0, 1, 0, 7}, -1},
        // Columns 2, 3, 5 false, 6 true; the branch on column 4 is not recorded.
        {"triangle", 3, {{0, 1}, {0, 2}, {1, 2}}, 2, {N, 0, 0, 7, 0, 1}, 11},
        {"path 0-2-3-1", 4, {{0, 2}, {1, 3}, {2, 3}}, 2, {}, 3},
    };
    for (const Case& c : cases) {
        reset_all();
        derived_graph(6, complete_graph(5));
        Colores = 5;
        LlenaMatrizFNC();
        davisputnam(matriz_FNC, vreduce);
        std::memset(matriz_adyacencia, 0, sizeof matriz_adyacencia);
        derived_graph(c.n, c.edges);
        Colores = c.colours;
        LlenaMatrizFNC();
        std::memset(vreduce, 7, sizeof vreduce);
        EXPECT_EQ(davisputnam(matriz_FNC, vreduce), vreduce);
        if (!c.vreduce.empty()) {
            EXPECT_EQ(std::vector<int8_t>(vreduce, vreduce + c.n * c.colours), c.vreduce) << c.name;
        }
        EXPECT_EQ(vreduce[0] == N, c.empty_clause >= 0) << c.name;
        const int NC = c.n * 2 + static_cast<int>(c.edges.size()) * c.colours;
        int satisfied = 0;
        for (int y = 0; y < NC; y++) satisfied += matriz_FNC[y][0] == 0;
        if (c.empty_clause < 0) {
            EXPECT_EQ(satisfied, NC) << c.name;
        } else {
            EXPECT_EQ(matriz_FNC[c.empty_clause][0], 1) << c.name;
            for (int x = 1; x <= c.n * c.colours; x++) EXPECT_LT(matriz_FNC[c.empty_clause][x], 0) << c.name;
        }
        EXPECT_EQ(vreduce[c.n * c.colours], 7) << c.name;  // nothing past the variables
    }
}

TEST_F(Clauses, SetsBeyondTheArraysAreNeitherBuiltNorSolved) {
    struct Case {
        const char* name;
        int n;
        EdgeList edges;
        int16_t colours;
        bool fits;
    };
    EdgeList a25_55, a25_56, a17;
    for (int p = 0; p < 25 && a25_56.size() < 56; p++)
        for (int q = p + 1; q < 25 && a25_56.size() < 56; q++) a25_56.push_back({p, q});
    a25_55.assign(a25_56.begin(), a25_56.end() - 1);
    const Case cases[] = {
        {"210 variables", 30, {}, 7, true},
        {"240 variables", 30, {}, 8, false},
        {"270 rows", 25, a25_55, 4, true},
        {"274 rows", 25, a25_56, 4, false},
        // 170 rows by the real count, but noincid stopped at 127 and would mislead the build.
        {"136 edges, noincid at 127", 17, complete_graph(17), 1, false},
        {"no colour", 3, path_graph, 0, false},
    };
    for (const Case& c : cases) {
        reset_all();
        derived_graph(c.n, c.edges);
        Colores = c.colours;
        EXPECT_EQ(cabe_FNC(), c.fits ? 1 : 0) << c.name;
        if (c.fits) continue;
        std::memset(matriz_FNC, 77, sizeof matriz_FNC);
        std::memset(vreduce, 7, sizeof vreduce);
        LlenaMatrizFNC();
        davisputnam(matriz_FNC, vreduce);
        EXPECT_EQ(vreduce[0], N) << c.name;
        for (int e = 1; e < FILAS_FNC; e++) ASSERT_EQ(vreduce[e], 7) << c.name;
        for (int y = 0; y < FILAS_FNC; y++)
            for (int x = 0; x < COLUMNAS_FNC; x++) ASSERT_EQ(matriz_FNC[y][x], 77) << c.name;
    }
}

// On success every vertex has a colour at 1 and no edge has both ends at 1 in one colour.
TEST_F(Clauses, SolvedAssignmentsColourProperly) {
    Lcg rng{99};
    int successes = 0;
    for (int pass = 0; pass < 200; pass++) {
        reset_all();
        const int n = 3 + static_cast<int>(rng(12));
        const EdgeList edges = random_edges(rng, n, 10 + rng(50));
        derived_graph(n, edges);
        Colores = static_cast<int16_t>(2 + rng(4));
        if (!cabe_FNC()) continue;
        LlenaMatrizFNC();
        for (int e = 0; e < n * Colores; e++) vreduce[e] = 1;
        davisputnam(matriz_FNC, vreduce);
        if (vreduce[0] == N) continue;
        successes++;
        for (int v = 0; v < n; v++) {
            bool some_colour = false;
            for (int c = 0; c < Colores; c++) some_colour |= vreduce[v * Colores + c] == 1;
            EXPECT_TRUE(some_colour) << pass << " vertex " << v;
        }
        for (auto [a, b] : edges)
            for (int c = 0; c < Colores; c++)
                EXPECT_FALSE(vreduce[a * Colores + c] == 1 && vreduce[b * Colores + c] == 1) << pass;
    }
    EXPECT_GT(successes, 50);
}
