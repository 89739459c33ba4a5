// SPDX-License-Identifier: MIT
// The clause matrix and the clause solver: rows in their order, the solver's traces, capacity.
#include <cstring>
#include <vector>

#include "colouring/colouring.h"
#include "colouring/grafos.h"
#include "common/fixture.h"

using Clauses = Rediruv;

namespace {

constexpr int8_t N = -1;  // 255: the variable does not occur

std::vector<int8_t> fila(int y, int columnas) { return {matriz_FNC[y] + 1, matriz_FNC[y] + 1 + columnas}; }

const Aristas camino = {{0, 1}, {1, 2}};

}  // namespace

TEST_F(Clauses, PathWithTwoColoursGivesTheTenRows) {
    grafo(3, camino);
    Colores = 2;
    LlenaMatrizFNC();
    const std::vector<std::vector<int8_t>> esperadas = {
        {1, 1, N, N, N, N}, {N, N, 1, 1, N, N}, {N, N, N, N, 1, 1}, {0, 0, N, N, N, N}, {N, N, 0, 0, N, N},
        {N, N, N, N, 0, 0}, {0, N, 0, N, N, N}, {N, 0, N, 0, N, N}, {N, N, 0, N, 0, N}, {N, N, N, 0, N, 0},
    };
    for (int y = 0; y < 10; y++) {
        EXPECT_EQ(matriz_FNC[y][0], 1) << y;
        EXPECT_EQ(fila(y, 6), esperadas[y]) << "row " << y;
    }
}

TEST_F(Clauses, RebuildTouchesOnlyTheRowsAndColumnsInUse) {
    std::memset(matriz_FNC, 77, sizeof matriz_FNC);
    grafo(3, camino);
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
    struct Caso {
        const char* nombre;
        int n;
        Aristas aristas;
        int16_t colores;
        std::vector<int8_t> vreduce;  // entries 0 ... n * colores - 1 after the solve
        int vacia;                    // the empty clause a failure stops at, or -1
    };
    const Caso casos[] = {
        {"path, two colours", 3, camino, 2, {1, 0, 0, 1, 1, 0}, -1},
        {"path, three colours", 3, camino, 3, {1, 0, 1, 0, 1, 0, 1, 0, 7}, -1},
        // Columns 2, 3, 5 false, 6 true; the branch on column 4 is not recorded.
        {"triangle", 3, {{0, 1}, {0, 2}, {1, 2}}, 2, {N, 0, 0, 7, 0, 1}, 11},
        {"path 0-2-3-1", 4, {{0, 2}, {1, 3}, {2, 3}}, 2, {}, 3},
    };
    for (const Caso& c : casos) {
        reset_all();
        grafo(6, completo(5));
        Colores = 5;
        LlenaMatrizFNC();
        davisputnam(matriz_FNC, vreduce);
        std::memset(matriz_adyacencia, 0, sizeof matriz_adyacencia);
        grafo(c.n, c.aristas);
        Colores = c.colores;
        LlenaMatrizFNC();
        std::memset(vreduce, 7, sizeof vreduce);
        EXPECT_EQ(davisputnam(matriz_FNC, vreduce), vreduce);
        if (!c.vreduce.empty()) {
            EXPECT_EQ(std::vector<int8_t>(vreduce, vreduce + c.n * c.colores), c.vreduce) << c.nombre;
        }
        EXPECT_EQ(vreduce[0] == N, c.vacia >= 0) << c.nombre;
        const int NC = c.n * 2 + static_cast<int>(c.aristas.size()) * c.colores;
        int satisfechas = 0;
        for (int y = 0; y < NC; y++) satisfechas += matriz_FNC[y][0] == 0;
        if (c.vacia < 0) {
            EXPECT_EQ(satisfechas, NC) << c.nombre;
        } else {
            EXPECT_EQ(matriz_FNC[c.vacia][0], 1) << c.nombre;
            for (int x = 1; x <= c.n * c.colores; x++) EXPECT_LT(matriz_FNC[c.vacia][x], 0) << c.nombre;
        }
        EXPECT_EQ(vreduce[c.n * c.colores], 7) << c.nombre;  // nothing past the variables
    }
}

TEST_F(Clauses, SetsBeyondTheArraysAreNeitherBuiltNorSolved) {
    struct Caso {
        const char* nombre;
        int n;
        Aristas aristas;
        int16_t colores;
        bool cabe;
    };
    Aristas a25_55, a25_56, a17;
    for (int p = 0; p < 25 && a25_56.size() < 56; p++)
        for (int q = p + 1; q < 25 && a25_56.size() < 56; q++) a25_56.push_back({p, q});
    a25_55.assign(a25_56.begin(), a25_56.end() - 1);
    const Caso casos[] = {
        {"210 variables", 30, {}, 7, true},
        {"240 variables", 30, {}, 8, false},
        {"270 rows", 25, a25_55, 4, true},
        {"274 rows", 25, a25_56, 4, false},
        // 170 rows by the real count, but noincid stopped at 127 and would mislead the build.
        {"136 edges, noincid at 127", 17, completo(17), 1, false},
        {"no colour", 3, camino, 0, false},
    };
    for (const Caso& c : casos) {
        reset_all();
        grafo(c.n, c.aristas);
        Colores = c.colores;
        EXPECT_EQ(cabe_FNC(), c.cabe ? 1 : 0) << c.nombre;
        if (c.cabe) continue;
        std::memset(matriz_FNC, 77, sizeof matriz_FNC);
        std::memset(vreduce, 7, sizeof vreduce);
        LlenaMatrizFNC();
        davisputnam(matriz_FNC, vreduce);
        EXPECT_EQ(vreduce[0], N) << c.nombre;
        for (int e = 1; e < FILAS_FNC; e++) ASSERT_EQ(vreduce[e], 7) << c.nombre;
        for (int y = 0; y < FILAS_FNC; y++)
            for (int x = 0; x < COLUMNAS_FNC; x++) ASSERT_EQ(matriz_FNC[y][x], 77) << c.nombre;
    }
}

// On success every vertex has a colour at 1 and no edge has both ends at 1 in one colour.
TEST_F(Clauses, SolvedAssignmentsColourProperly) {
    Azar azar{99};
    int exitos = 0;
    for (int vez = 0; vez < 200; vez++) {
        reset_all();
        const int n = 3 + static_cast<int>(azar(12));
        const Aristas aristas = aleatorio(azar, n, 10 + azar(50));
        grafo(n, aristas);
        Colores = static_cast<int16_t>(2 + azar(4));
        if (!cabe_FNC()) continue;
        LlenaMatrizFNC();
        for (int e = 0; e < n * Colores; e++) vreduce[e] = 1;
        davisputnam(matriz_FNC, vreduce);
        if (vreduce[0] == N) continue;
        exitos++;
        for (int v = 0; v < n; v++) {
            bool alguno = false;
            for (int c = 0; c < Colores; c++) alguno |= vreduce[v * Colores + c] == 1;
            EXPECT_TRUE(alguno) << vez << " vertex " << v;
        }
        for (auto [a, b] : aristas)
            for (int c = 0; c < Colores; c++)
                EXPECT_FALSE(vreduce[a * Colores + c] == 1 && vreduce[b * Colores + c] == 1) << vez;
    }
    EXPECT_GT(exitos, 50);
}
