// SPDX-License-Identifier: MIT
// "Colorea": count sequences on the status line, the extraction, the fallbacks and the picture.
#include <string>
#include <vector>

#include "colouring/colouring.h"
#include "common/fixture.h"
#include "common/graphs.h"
#include "platform/graphics.h"
#include "platform/testing.h"

namespace {

// Colours of the vertex records by vertex index.
std::vector<int> colours_by_vertex() {
    std::vector<int> vertex_colours(static_cast<size_t>(nnodos));
    int index = nnodos - 1;
    for (datos* r = ultimo; r != nullptr; r = r->ant) vertex_colours[static_cast<size_t>(index--)] = r->color;
    return vertex_colours;
}

// Every colour in 1 ... Colores, no edge between equal colours, each disc drawn in its colour.
void expect_proper(const EdgeList& edges, const char* label) {
    const std::vector<int> vertex_colours = colours_by_vertex();
    for (int c : vertex_colours) EXPECT_TRUE(c >= 1 && c <= Colores) << label << ": colour " << c << " of " << Colores;
    for (auto [a, b] : edges)
        EXPECT_NE(vertex_colours[static_cast<size_t>(a)], vertex_colours[static_cast<size_t>(b)])
            << label << ": edge " << a << "-" << b;
    for (int v = 0; v < nnodos; v++) {
        auto [x, y] = vertex_centre(v);
        EXPECT_EQ(px(x - 14, y), vertex_colours[static_cast<size_t>(v)] & 15) << label << ": disc " << v;
    }
    // Segments are redrawn in black: each midpoint clear of every disc shows black.
    for (auto [a, b] : edges) {
        const int xm = (vertex_centre(a).first + vertex_centre(b).first) / 2,
                  ym = (vertex_centre(a).second + vertex_centre(b).second) / 2;
        bool clear_of_discs = true;
        for (int v = 0; v < nnodos; v++) {
            const int dx = vertex_centre(v).first - xm, dy = vertex_centre(v).second - ym;
            clear_of_discs &= dx * dx + dy * dy > 20 * 20;
        }
        bool black_seen = false;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) black_seen |= px(xm + dx, ym + dy) == 0;
        EXPECT_TRUE(black_seen || !clear_of_discs) << label << ": segment " << a << "-" << b;
    }
}

}  // namespace

using Driver = Rediruv;

TEST_F(Driver, StatusLineShowsEachCountInItsCell) {
    EdgeList crown;  // u0 v0 u1 v1 ... : u_i joined to every v_j with j != i
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (i != j) crown.push_back({2 * i, 2 * j + 1});
    struct Case {
        const char* name;
        int n;
        EdgeList edges;
        std::vector<int> annealing_row;   // annealing row, the last in red
        std::vector<int> clause_row;      // clause row, the last in red
        std::vector<int> vertex_colours;  // when the solver's assignment is painted
    };
    const Case cases[] = {
        {"empty", 0, {}, {}, {2}, {}},
        {"one edge", 2, {{0, 1}}, {}, {2}, {1, 2}},
        {"isolated vertices", 3, {}, {}, {2}, {1, 1, 1}},
        // Saved at 2; 1 fails without the solver and the saved assignment is painted.
        {"path", 3, {{0, 1}, {1, 2}}, {2, 1, 2}, {2, 1, 2}, {1, 2, 1}},
        // The solver fails at 2 and succeeds after growing to 3.
        {"path 0-2-3-1", 4, {{0, 2}, {1, 3}, {2, 3}}, {2, 1, 2}, {2, 3, 3}, {3, 2, 2, 3}},
        // Annealing fails at 2; the solver succeeds at 3, fails at 2, succeeds at 3 again.
        {"triangle", 3, {{0, 1}, {0, 2}, {1, 2}}, {2, 3}, {3, 2, 3, 3}, {1, 2, 3}},
        {"star", 4, {{0, 1}, {0, 2}, {0, 3}}, {3, 2, 1, 2}, {2, 1, 2}, {1, 2, 2, 2}},
        // K4 on indices 1 ... 4: annealing hands over 4, where index 5 is left without a colour; the
        // count grows by a half to 6, which the solver accepts.
        {"K4 and two more",
         6,
         {{0, 3}, {0, 5}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}},
         {5, 4, 3, 4},
         {4, 6, 6},
         {6, 6, 2, 3, 4, 5}},
        // A crown numbered u0 v0 u1 v1 ...: the solver fails at 2 and at 3, nothing is saved,
        // and the annealing's two colours are painted.
        {"crown", 8, crown, {3, 2, 1, 2}, {2, 3, 2}, {}},
    };
    for (const Case& c : cases) {
        reset_all();
        drawing(c.n, c.edges);
        activa_DP();
        for (size_t i = 0; i < c.annealing_row.size(); i++) {
            const int color = i + 1 == c.annealing_row.size() ? 4 : 8;
            EXPECT_TRUE(shows_text(270 + 10 * static_cast<int>(i), 460, std::to_string(c.annealing_row[i]), color))
                << c.name << " annealing " << i;
        }
        for (size_t j = 0; j < c.clause_row.size(); j++) {
            const int color = j + 1 == c.clause_row.size() ? 4 : 8;
            EXPECT_TRUE(shows_text(545 + 10 * static_cast<int>(j), 460, std::to_string(c.clause_row[j]), color))
                << c.name << " clause " << j;
        }
        EXPECT_EQ(Colores, c.clause_row.back()) << c.name;
        if (!c.vertex_colours.empty()) {
            EXPECT_EQ(colours_by_vertex(), c.vertex_colours) << c.name;
        }
        expect_proper(c.edges, c.name);
        EXPECT_EQ(getcolor(), c.n == 0 ? 4 : 0) << c.name;
    }
}

// The screen as it stood while the message box was up, as the last annealing attempt left it.
static platform::Framebuffer box;
static void keep_box() {
    if (platform::screen().at(300, 175) == 7) box = platform::screen();
}

TEST_F(Driver, MessageBoxShowsTheLastAttempt) {
    struct Case {
        const char* name;
        int n;
        EdgeList edges;
        const char* count;  // the count of the last attempt
        int segments;       // blue segments it filled
    };
    const Case cases[] = {
        {"triangle: fails at 2", 3, {{0, 1}, {1, 2}, {0, 2}}, "2", 10},
        {"path: 1 fails at once", 3, {{0, 1}, {1, 2}}, "1", 0},
    };
    const int centres_x[] = {212, 237, 262, 287, 312, 337, 362, 387, 407, 422};
    for (const Case& c : cases) {
        reset_all();
        drawing(c.n, c.edges);
        box.clear();
        platform::on_drawn = keep_box;
        activa_DP();
        platform::on_drawn = nullptr;
        EXPECT_EQ(box.at(175, 100), 7) << c.name;
        EXPECT_TRUE(shows_text(180, 110, "Simulated Anneling esta intentando", 8, std::nullopt, box)) << c.name;
        EXPECT_TRUE(shows_text(180, 120, c.count, 8, std::nullopt, box)) << c.name;
        EXPECT_TRUE(shows_text(200, 120, "Colores", 8, std::nullopt, box)) << c.name;
        EXPECT_TRUE(shows_text(200, 130, "Espere un momento porfavor", 8, std::nullopt, box)) << c.name;
        for (int s = 0; s < 10; s++)
            for (int y : {150, 170}) EXPECT_EQ(box.at(centres_x[s], y), s < c.segments ? 1 : 2) << c.name << " " << s;
        EXPECT_EQ(box.at(200, 160), c.segments > 0 ? 1 : 2) << c.name;
        EXPECT_EQ(box.at(430, 160), c.segments == 10 ? 1 : 2) << c.name;
        EXPECT_EQ(box.at(199, 160), 7) << c.name;
        EXPECT_EQ(box.at(431, 160), 7) << c.name;
        EXPECT_EQ(px(300, 175), 15) << c.name;  // gone from the final picture
    }
}

// The newest record takes the colour of the highest index; a vertex with several colours at 1
// takes the highest.
TEST_F(Driver, EachRecordTakesTheHighestColourOfItsIndex) {
    drawing(4, {{0, 2}, {1, 3}, {2, 3}});
    activa_DP();
    ASSERT_EQ(Colores, 3);
    const std::vector<int> vertex_colours = colours_by_vertex();
    int several = 0;
    for (int v = 0; v < 4; v++) {
        int highest = 0, ones = 0;
        for (int c = 1; c <= 3; c++)
            if (vreduce[v * 3 + c - 1] == 1) {
                highest = c;
                ones++;
            }
        EXPECT_EQ(vertex_colours[static_cast<size_t>(v)], highest) << v;
        several += ones > 1;
    }
    EXPECT_GT(several, 0);
    // Numbers are drawn black over each disc: vertex 1 is the oldest record.
    auto [x, y] = vertex_centre(0);
    EXPECT_TRUE(shows_text(x - 7, y - 5, "1", 0));
}

// K16 needs 16 colours: annealing fails at 15, 16 and 24 colours exceed the clause matrix, and
// the greedy colouring is painted, colour 16 as a ringed disc.
TEST_F(Driver, NoSavedAssignmentFallsBackToAProperColouring) {
    struct Case {
        const char* name;
        int n;
        EdgeList edges;
    };
    Lcg rng{11};
    const Case cases[] = {
        {"K16", 16, complete_graph(16)},
        // Annealing succeeds at the count it hands over, whose clause set has too many rows.
        {"30 vertices, 90 edges", 30, random_edges(rng, 30, 21)},
    };
    for (const Case& c : cases) {
        reset_all();
        drawing(c.n, c.edges);
        activa_DP();
        ASSERT_FALSE(cabe_FNC()) << c.name;
        expect_proper(c.edges, c.name);
        std::vector<int> used(static_cast<size_t>(Colores) + 1);
        for (int color : colours_by_vertex()) used[static_cast<size_t>(color)] = 1;
        for (int color = 1; color <= Colores; color++)
            EXPECT_TRUE(used[static_cast<size_t>(color)]) << c.name << " " << color;
    }
    reset_all();
    drawing(16, complete_graph(16));
    activa_DP();
    EXPECT_EQ(Colores, 16);
    EXPECT_EQ(colours_by_vertex(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    auto [x, y] = vertex_centre(15);
    EXPECT_EQ(px(x, y), 15);  // white core
}

// Random drawings of every size and density end properly coloured, on the records and on screen.
TEST_F(Driver, RandomDrawingsEndProperlyColoured) {
    Lcg rng{2024};
    for (int pass = 0; pass < 16; pass++) {
        reset_all();
        const int n = 2 + static_cast<int>(rng(29));
        const EdgeList edges = random_edges(rng, n, 5 + rng(90));
        drawing(n, edges);
        activa_DP();
        expect_proper(edges, ("drawing " + std::to_string(pass)).c_str());
    }
}
