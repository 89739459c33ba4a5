// SPDX-License-Identifier: MIT
// The look of the program's own layout of a graph file without positions, measured: a margin
// from the white area's border and the prompt, centres apart, edges clear of the vertices they
// do not join, no edges that run together; and positions a file gives, scaled into the margin.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "common/graphs.h"
#include "common/opened.h"
#include "platform/layout/layout_digest.h"
#include "platform/layout/portable_math.h"

namespace {

using platform::Pixel;

// Two pieces: a square and a pentagon with a chord.
EdgeList two_pieces() { return {{0, 1}, {1, 2}, {2, 3}, {0, 3}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {4, 8}, {4, 6}}; }

double distance(Pixel a, Pixel b) { return std::hypot(a.x - b.x, a.y - b.y); }

double to_segment(Pixel w, Pixel a, Pixel b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
    const double t = std::clamp(((w.x - a.x) * dx + (w.y - a.y) * dy) / length, 0.0, 1.0);
    return std::hypot(a.x + t * dx - w.x, a.y + t * dy - w.y);
}

// The narrowest angle, in degrees, between two edges (centre to centre) at one vertex.
double narrowest_angle(const std::vector<Pixel>& at, const EdgeList& edges) {
    std::vector<std::vector<double>> out(at.size());
    for (auto [u, v] : edges) {
        out[u].push_back(std::atan2(at[v].y - at[u].y, at[v].x - at[u].x));
        out[v].push_back(std::atan2(at[u].y - at[v].y, at[u].x - at[v].x));
    }
    double narrowest = 360;
    for (std::vector<double>& a : out) {
        std::sort(a.begin(), a.end());
        for (size_t k = 0; a.size() > 1 && k < a.size(); k++) {
            const double next = k + 1 < a.size() ? a[k + 1] : a[0] + 2 * std::numbers::pi;
            narrowest = std::min(narrowest, (next - a[k]) * 180 / std::numbers::pi);
        }
    }
    return narrowest;
}

// A vertex's circle (radius 17) keeps 10 pixels of white from the work area's border
// (1, 27)-(639, 348) and 6 from the prompt that "Colorea" writes from row 340.
testing::AssertionResult inside_the_margin(Pixel c) {
    if (c.x - 17 >= 1 + 10 && c.x + 17 <= 639 - 10 && c.y - 17 >= 27 + 10 && c.y + 17 <= 340 - 7)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "centre " << c.x << ", " << c.y;
}

TEST_F(Opened, OwnLayoutsKeepAMarginAndTheirVerticesApartAndClearOfOtherEdges) {
    Lcg rng{11}, sparse_rng{1};
    const EdgeList c5 = cycle(5);
    // apart: the least distance between two centres; clear: the least between a centre and a
    // segment of an edge it is not on (0 where that cannot be promised: the graph crosses
    // itself however it is drawn); angle: the least between two edges at a vertex, in degrees.
    const struct {
        std::string name;
        int n;
        EdgeList edges;
        double apart, clear, angle;
    } graphs[] = {
        {"single", 1, {}, 0, 0, 0},
        {"path2", 2, path(2), 56, 0, 0},
        {"path5", 5, path(5), 56, 24, 90},
        {"path10", 10, path(10), 56, 24, 90},
        {"cycle3", 3, cycle(3), 56, 24, 40},
        {"cycle4", 4, cycle(4), 56, 24, 40},
        {"cycle7", 7, cycle(7), 56, 24, 40},
        {"cycle12", 12, cycle(12), 56, 24, 40},
        {"k4", 4, complete_graph(4), 56, 24, 20},
        {"k4 minus an edge", 4, {{0, 1}, {1, 2}, {2, 3}, {0, 3}, {0, 2}}, 56, 24, 20},
        {"k5", 5, complete_graph(5), 56, 24, 30},
        {"k8", 8, complete_graph(8), 56, 24, 10},
        {"star9", 9, star(9), 56, 24, 20},
        {"wheel9", 9, wheel(9), 56, 24, 20},
        {"petersen", 10, petersen(), 56, 24, 20},
        {"binary tree 15", 15, binary_tree(15), 56, 24, 40},
        {"grid 3x3", 9, grid(3, 3), 56, 24, 40},
        {"grid 5x6", 30, grid(5, 6), 56, 24, 40},
        {"k3,3", 6, complete_bipartite(3, 3), 56, 24, 20},
        {"k5,5", 10, complete_bipartite(5, 5), 56, 0, 4},
        {"myciel4", 23, sorted(mycielski(11, mycielski(5, c5))), 45, 0, 0},
        {"random 30", 30, random_edges(rng, 30, 11), 45, 20, 15},
        // Sparse graphs (up to 2 edges a vertex), where no drawn edge may pass through the circle
        // (radius 17) of a vertex it does not join: a star, a planar graph, G(30, 0.1).
        {"star29", 29, star(29), 42, 17, 5},
        {"planar 25", 25, triangulated_grid(5, 5), 45, 17, 10},
        {"sparse random 30", 30, random_edges(sparse_rng, 30, 10), 45, 17, 5},
        {"two pieces", 9, two_pieces(), 56, 24, 20},
        {"isolated vertices", 5, {}, 56, 0, 0},
        {"a triangle and four alone", 7, cycle(3), 56, 24, 40},
        // Forces that pin two vertices to one corner, from which the springs overflowed.
        {"two edges and three alone", 7, {{1, 2}, {5, 6}}, 56, 24, 0},
    };
    for (const auto& g : graphs) {
        SCOPED_TRACE(g.name);
        reset_all();
        const std::string path = file("g.col", dimacs(g.n, g.edges));
        const platform::GraphLayout layout = open_and_draw(path);
        EXPECT_EQ(nnodos, g.n);
        EXPECT_EQ(derived_edges(), sorted(g.edges));
        const std::vector<Pixel>& at = layout.vertices;
        ASSERT_EQ(static_cast<int>(at.size()), g.n);
        double apart = 1e9, clear = 1e9;
        for (int i = 0; i < g.n; i++) {
            EXPECT_TRUE(inside_the_margin(at[i])) << "vertex " << i + 1;
            for (int j = 0; j < i; j++) apart = std::min(apart, distance(at[i], at[j]));
        }
        for (size_t e = 0; e < g.edges.size(); e++)
            for (int w = 0; w < g.n; w++)
                if (w != g.edges[e].first && w != g.edges[e].second)
                    clear = std::min(clear, to_segment(at[w], layout.segments[e].from, layout.segments[e].to));
        const double angle = narrowest_angle(at, g.edges);
        EXPECT_GE(apart, g.apart);
        EXPECT_GE(clear, g.clear);
        EXPECT_GE(angle, g.angle);
        // The same file, the same drawing.
        EXPECT_TRUE(platform::place_graph(platform::read_graph_file(path), path).vertices == at);
    }
}

TEST_F(Opened, PositionsThatLeaveTheAreaAreScaledIntoTheMarginAndTheOthersKept) {
    // A file's positions in pixels: a square and its middle far beyond the screen, a long thin
    // row, and positions that lie in the placement area already.
    const struct {
        const char* name;
        std::vector<Pixel> given;
        std::vector<Pixel> kept;  // where the file's positions stay as they are
    } cases[] = {
        {"square", {{-5000, -5000}, {5000, -5000}, {5000, 5000}, {-5000, 5000}, {0, 0}}, {}},
        {"row", {{0, 0}, {4000, 10}, {8000, 0}}, {}},
        {"inside", {{100, 100}, {300, 200}, {25, 320}}, {{100, 100}, {300, 200}, {25, 320}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_all();
        std::string text =
            "<graphml><key id='x' for='node' attr.name='x' attr.type='double'/>"
            "<key id='y' for='node' attr.name='y' attr.type='double'/><graph edgedefault='undirected'>";
        for (size_t i = 0; i < c.given.size(); i++)
            text += "<node id='v" + std::to_string(i) + "'><data key='x'>" + std::to_string(c.given[i].x) +
                    "</data><data key='y'>" + std::to_string(c.given[i].y) + "</data></node>";
        for (size_t i = 1; i < c.given.size(); i++)
            text += "<edge source='v" + std::to_string(i - 1) + "' target='v" + std::to_string(i) + "'/>";
        const platform::GraphLayout layout = open_and_draw(file("placed.graphml", text + "</graph></graphml>"));
        ASSERT_EQ(layout.vertices.size(), c.given.size());
        if (!c.kept.empty()) {
            EXPECT_TRUE(layout.vertices == c.kept);
            continue;
        }
        for (const Pixel& v : layout.vertices) EXPECT_TRUE(inside_the_margin(v));
        // Scaled alike in x and in y: the proportions of the file's drawing stay.
        const Pixel a = layout.vertices[0], b = layout.vertices[1], z = layout.vertices.back();
        const double file_ratio = distance(c.given[0], c.given[1]) / distance(c.given[0], c.given.back());
        EXPECT_NEAR(distance(a, b) / distance(a, z), file_ratio, 0.02);
    }
}

// Every decision of the layout rests on IEEE arithmetic without fused steps and trigonometry of
// its own, so each build lays a graph out alike: the digests of this test build (every candidate's
// positions to the bit, and the drawing) are those of layout_digests.txt, which the clang build
// and the page's (the CTest tests layout_digests_clang and layout_digests_page) must give too.
TEST(LayoutDigest, EveryCandidateOfEveryGraphAsInEveryBuild) {
    std::ifstream golden(REDIRUV_SOURCE_DIR "/tests/platform/layout/layout_digests.txt");
    std::string expected, line;
    while (std::getline(golden, line))
        if (!line.empty() && line[0] != '#') expected += line + "\n";
    std::string seen;
    for (const DigestGraph& g : digest_graphs()) seen += g.name + ": " + layout_digest(g.graph) + "\n";
    EXPECT_EQ(seen, expected);
}

// The layout's own trigonometry is the C library's to within a few units in the last place, over
// the angles a layout turns through and the directions between pixels (the length, a square
// root of a whole number, is correctly rounded, which hypot need not be).
TEST(PortableMath, AgreesWithTheCLibraryToTheLastBits) {
    for (int k = -4000; k <= 4000; k++) {
        const double x = k * 0.00397;  // -15.9 ... 15.9 radians
        const platform::Turn t = platform::turn(x);
        EXPECT_NEAR(t.cos, std::cos(x), 4e-16) << x;
        EXPECT_NEAR(t.sin, std::sin(x), 4e-16) << x;
    }
    for (int dx = -300; dx <= 300; dx += 7)
        for (int dy = -300; dy <= 300; dy += 11) {
            EXPECT_NEAR(platform::angle_of(dx, dy), std::atan2(dy, dx), 1e-15) << dx << ", " << dy;
            EXPECT_DOUBLE_EQ(platform::length(dx, dy), std::hypot(dx, dy)) << dx << ", " << dy;
        }
    EXPECT_EQ(platform::angle_of(0, 0), 0);
}

}  // namespace
