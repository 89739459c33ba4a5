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

// The points sit on both sides of the limit around 100: a difference of 39 counts as near, 40 does
// not. (139, 139) lies about 55 pixels away in a straight line and is still near, so the reach is
// a square, not a circle.
TEST(Nearness, ReachIsLessThanFortyInBothAxes) {
    const struct {
        int16_t x, y;
        int16_t expected;
    } cases[] = {
        {139, 100, 1}, {140, 100, 0}, {61, 100, 1},  {60, 100, 0},  {100, 139, 1}, {100, 140, 0},
        {100, 61, 1},  {100, 60, 0},  {139, 139, 1}, {139, 140, 0}, {100, 100, 1},
    };
    for (auto c : cases) {
        EXPECT_EQ(esta_cerca(100, 100, c.x, c.y), c.expected) << c.x << ", " << c.y;
        // The answer may not depend on which of the two points is passed first.
        EXPECT_EQ(esta_cerca(c.x, c.y, 100, 100), c.expected) << "swapped " << c.x << ", " << c.y;
    }
}

struct Segment {
    int16_t x1, y1, x2, y2;
};

struct Case {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::vector<std::pair<int16_t, int16_t>> vertices;  // in placement order
    std::vector<Segment> segments;
    std::vector<std::pair<int, int>> cells;  // the cells set to 1
    int noincid, grado;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Derivation : public Rediruv, public testing::WithParamInterface<Case> {};

TEST_P(Derivation, MatrixCountAndDegree) {
    const Case& c = GetParam();
    for (auto [x, y] : c.vertices) {
        // push does not count vertices, so nnodos is raised by hand, as the vertex mode would do.
        push(x, y, -1);
        nnodos++;
    }
    for (Segment s : c.segments) push1(s.x1, s.y1, s.x2, s.y2);
    matriz_adyacencia[29][29] = 1;  // left from an earlier drawing
    // A stale count as well as the stale cell: both must be replaced, not added to, by the
    // derivation.
    noincid = 50;

    ObtenFNC();

    // The whole matrix is compared, so a mirrored cell below the diagonal fails too: an edge
    // belongs only at [lower index][higher index].
    int8_t expected_cells[MAXNODOS][MAXNODOS] = {};
    for (auto [i, j] : c.cells) expected_cells[i][j] = 1;
    for (int i = 0; i < MAXNODOS; i++)
        for (int j = 0; j < MAXNODOS; j++)
            EXPECT_EQ(matriz_adyacencia[i][j], expected_cells[i][j]) << "[" << i << "][" << j << "]";
    EXPECT_EQ(noincid, c.noincid);
    EXPECT_EQ(grado(), c.grado);
}

const std::vector<std::pair<int16_t, int16_t>> kTwoVertices = {{100, 100}, {300, 100}};
const std::vector<std::pair<int16_t, int16_t>> kThreeVertices = {{100, 100}, {300, 100}, {500, 100}};

// In NewestVertexWithinReachWins the end (115, 110) is 15 pixels across from both vertex 0 and
// vertex 1; the later one takes it, giving cell [1][2]. SameEdgeBothWays draws 2 to 0 and then 0
// to 2, which share cell [0][2] and count once. In the LooseEnd cases two segments meet at (300,
// 300), 200 pixels below the nearest vertex, so neither yields an edge.
INSTANTIATE_TEST_SUITE_P(
    Drawings, Derivation,
    testing::Values(
        Case{"OneEdge", kTwoVertices, {{110, 105, 290, 95}}, {{0, 1}}, 1, 1},
        Case{"NoSegments", kTwoVertices, {}, {}, 0, 0}, Case{"NoVertices", {}, {{110, 105, 290, 95}}, {}, 0, 0},
        Case{"EndsNearNothing", kTwoVertices, {{200, 200, 400, 250}}, {}, 0, 0},
        Case{"BothEndsOnOneVertex", kTwoVertices, {{95, 95, 105, 110}}, {}, 0, 0},
        Case{"LooseEndAtFirstVertex", kThreeVertices, {{100, 100, 300, 300}, {300, 300, 105, 95}}, {}, 0, 0},
        Case{"LooseEndAtThirdVertex", kThreeVertices, {{500, 100, 300, 300}, {300, 300, 495, 95}}, {}, 0, 0},
        Case{"NewestVertexWithinReachWins",
             {{100, 100}, {130, 100}, {300, 100}},
             {{115, 110, 300, 100}},
             {{1, 2}},
             1,
             1},
        Case{"SameEdgeBothWays", kThreeVertices, {{500, 100, 100, 100}, {101, 99, 499, 101}}, {{0, 2}}, 1, 1},
        Case{"Triangle",
             {{100, 100}, {300, 100}, {200, 250}},
             {{100, 100, 300, 100}, {300, 100, 200, 250}, {200, 250, 100, 100}},
             {{0, 1}, {1, 2}, {0, 2}},
             3,
             2},
        Case{"StarCentreLast",
             {{100, 100}, {500, 100}, {100, 300}, {500, 300}, {300, 200}},
             {{300, 200, 100, 100}, {300, 200, 500, 100}, {100, 300, 300, 200}, {500, 300, 300, 200}},
             {{0, 4}, {1, 4}, {2, 4}, {3, 4}},
             4,
             4}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

using Adjacency = Rediruv;

// Thirty vertices with every pair joined: 435 cells set, the count stops at 127.
TEST_F(Adjacency, EdgeCountSaturatesAt127) {
    int16_t cx[MAXNODOS], cy[MAXNODOS];
    for (int i = 0; i < MAXNODOS; i++) {
        // Six columns and five rows, 100 pixels apart, keep the centres out of each other's reach;
        // vertex 29 lands at (550, 440).
        cx[i] = static_cast<int16_t>(50 + 100 * (i % 6));
        cy[i] = static_cast<int16_t>(40 + 100 * (i / 6));
        push(cx[i], cy[i], -1);
        nnodos++;
    }
    for (int i = 0; i < MAXNODOS; i++)
        for (int j = i + 1; j < MAXNODOS; j++) push1(cx[i], cy[i], cx[j], cy[j]);

    ObtenFNC();

    int cells = 0;
    for (int i = 0; i < MAXNODOS; i++)
        for (int j = 0; j < MAXNODOS; j++) cells += matriz_adyacencia[i][j] == 1 && i < j;
    // 30 * 29 / 2 = 435 pairs. The matrix must stay complete after the count has stopped, and the
    // degree of 29 shows that it does not depend on that count.
    EXPECT_EQ(cells, 435);
    EXPECT_EQ(noincid, 127);
    EXPECT_EQ(grado(), 29);
}

}  // namespace
