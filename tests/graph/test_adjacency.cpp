// SPDX-License-Identifier: MIT
// The graph derived from the drawing: reach, attaching segment ends, edge count and degree.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/fixture.h"
#include "graph/graph.h"

namespace {

TEST(Nearness, ReachIsLessThanFortyInBothAxes) {
    const struct {
        int16_t x, y;
        int16_t esperado;
    } casos[] = {
        {139, 100, 1}, {140, 100, 0}, {61, 100, 1},  {60, 100, 0},  {100, 139, 1}, {100, 140, 0},
        {100, 61, 1},  {100, 60, 0},  {139, 139, 1}, {139, 140, 0}, {100, 100, 1},
    };
    for (auto c : casos) {
        EXPECT_EQ(esta_cerca(100, 100, c.x, c.y), c.esperado) << c.x << ", " << c.y;
        EXPECT_EQ(esta_cerca(c.x, c.y, 100, 100), c.esperado) << "swapped " << c.x << ", " << c.y;
    }
}

struct Segmento {
    int16_t x1, y1, x2, y2;
};

struct Caso {
    const char* nombre;
    std::vector<std::pair<int16_t, int16_t>> vertices;  // in placement order
    std::vector<Segmento> segmentos;
    std::vector<std::pair<int, int>> celdas;  // the cells set to 1
    int noincid, grado;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class Derivation : public Rediruv, public testing::WithParamInterface<Caso> {};

TEST_P(Derivation, MatrixCountAndDegree) {
    const Caso& c = GetParam();
    for (auto [x, y] : c.vertices) {
        push(x, y, -1);
        nnodos++;
    }
    for (Segmento s : c.segmentos) push1(s.x1, s.y1, s.x2, s.y2);
    matriz_adyacencia[29][29] = 1;  // left from an earlier drawing
    noincid = 50;

    ObtenFNC();

    int8_t esperada[MAXNODOS][MAXNODOS] = {};
    for (auto [i, j] : c.celdas) esperada[i][j] = 1;
    for (int i = 0; i < MAXNODOS; i++)
        for (int j = 0; j < MAXNODOS; j++)
            EXPECT_EQ(matriz_adyacencia[i][j], esperada[i][j]) << "[" << i << "][" << j << "]";
    EXPECT_EQ(noincid, c.noincid);
    EXPECT_EQ(grado(), c.grado);
}

const std::vector<std::pair<int16_t, int16_t>> kDos = {{100, 100}, {300, 100}};
const std::vector<std::pair<int16_t, int16_t>> kTres = {{100, 100}, {300, 100}, {500, 100}};

INSTANTIATE_TEST_SUITE_P(
    Drawings, Derivation,
    testing::Values(Caso{"OneEdge", kDos, {{110, 105, 290, 95}}, {{0, 1}}, 1, 1},
                    Caso{"NoSegments", kDos, {}, {}, 0, 0}, Caso{"NoVertices", {}, {{110, 105, 290, 95}}, {}, 0, 0},
                    Caso{"EndsNearNothing", kDos, {{200, 200, 400, 250}}, {}, 0, 0},
                    Caso{"BothEndsOnOneVertex", kDos, {{95, 95, 105, 110}}, {}, 0, 0},
                    Caso{"LooseEndAtFirstVertex", kTres, {{100, 100, 300, 300}, {300, 300, 105, 95}}, {}, 0, 0},
                    Caso{"LooseEndAtThirdVertex", kTres, {{500, 100, 300, 300}, {300, 300, 495, 95}}, {}, 0, 0},
                    Caso{"NewestVertexWithinReachWins",
                         {{100, 100}, {130, 100}, {300, 100}},
                         {{115, 110, 300, 100}},
                         {{1, 2}},
                         1,
                         1},
                    Caso{"SameEdgeBothWays", kTres, {{500, 100, 100, 100}, {101, 99, 499, 101}}, {{0, 2}}, 1, 1},
                    Caso{"Triangle",
                         {{100, 100}, {300, 100}, {200, 250}},
                         {{100, 100, 300, 100}, {300, 100, 200, 250}, {200, 250, 100, 100}},
                         {{0, 1}, {1, 2}, {0, 2}},
                         3,
                         2},
                    Caso{"StarCentreLast",
                         {{100, 100}, {500, 100}, {100, 300}, {500, 300}, {300, 200}},
                         {{300, 200, 100, 100}, {300, 200, 500, 100}, {100, 300, 300, 200}, {500, 300, 300, 200}},
                         {{0, 4}, {1, 4}, {2, 4}, {3, 4}},
                         4,
                         4}),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

using Adjacency = Rediruv;

// Thirty vertices with every pair joined: 435 cells set, the count stops at 127.
TEST_F(Adjacency, EdgeCountSaturatesAt127) {
    int16_t cx[MAXNODOS], cy[MAXNODOS];
    for (int i = 0; i < MAXNODOS; i++) {
        cx[i] = static_cast<int16_t>(50 + 100 * (i % 6));
        cy[i] = static_cast<int16_t>(40 + 100 * (i / 6));
        push(cx[i], cy[i], -1);
        nnodos++;
    }
    for (int i = 0; i < MAXNODOS; i++)
        for (int j = i + 1; j < MAXNODOS; j++) push1(cx[i], cy[i], cx[j], cy[j]);

    ObtenFNC();

    int celdas = 0;
    for (int i = 0; i < MAXNODOS; i++)
        for (int j = 0; j < MAXNODOS; j++) celdas += matriz_adyacencia[i][j] == 1 && i < j;
    EXPECT_EQ(celdas, 435);
    EXPECT_EQ(noincid, 127);
    EXPECT_EQ(grado(), 29);
}

}  // namespace
