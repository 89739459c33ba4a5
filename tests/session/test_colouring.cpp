// SPDX-License-Identifier: MIT
// "Colorea" in whole sessions: drawn with the mouse, coloured, ended with "Salir".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colouring/colouring.h"
#include "common/fixture.h"
#include "common/graphs.h"
#include "graph/graph.h"

using ColouringSession = Rediruv;

// Draws each graph by script, presses through to "Salir", then reads the result from the vertex
// list and the screen. Every vertex must have a colour from 1 to Colores, and the ends of every
// edge must differ, including edges past the 127 that noincid counts up to. The second test covers
// the drawing with no vertices.
TEST_F(ColouringSession, EveryDrawingEndsProperlyColoured) {
    struct Case {
        const char* name;
        int n;
        EdgeList edges;
        int colours;  // the count shown in red, where it is known; else 0
    };
    // A fixed seed gives the same random graphs on each run.
    Lcg rng{5};
    EdgeList cycle;
    for (int i = 0; i < 7; i++) cycle.push_back({i, (i + 1) % 7});
    const EdgeList many = random_edges(rng, 30, 25);
    const EdgeList too_many = random_edges(rng, 30, 33);
    ASSERT_GT(too_many.size(), 127u);
    const Case cases[] = {
        {"one edge", 2, {{0, 1}}, 2}, {"triangle", 3, {{0, 1}, {1, 2}, {0, 2}}, 3},
        {"odd cycle", 7, cycle, 0},   {"K16", 16, complete_graph(16), 16},
        {"30 vertices", 30, many, 0}, {"more than 127 edges", 30, too_many, 0},
    };
    for (const Case& c : cases) {
        reset_all();
        ASSERT_EQ(run_session(drawing_session(c.n, c.edges)), SessionEnd::Salir) << c.name;
        ASSERT_EQ(nnodos, c.n) << c.name;
        EXPECT_EQ(noincid, c.edges.size() < 127 ? static_cast<int>(c.edges.size()) : 127) << c.name;
        if (c.colours != 0) {
            EXPECT_EQ(Colores, c.colours) << c.name;
        }
        std::vector<int> vertex_colours(static_cast<size_t>(c.n));
        // The list runs from the newest vertex back, so indices count down from n - 1. The nnodos
        // assertion above keeps them within the vector.
        int index = c.n - 1;
        for (datos* r = ultimo; r != nullptr; r = r->ant) {
            vertex_colours[static_cast<size_t>(index)] = r->color;
            EXPECT_TRUE(r->color >= 1 && r->color <= Colores) << c.name << ": " << r->color;
            // K16 needs a colour 16, past the screen's last colour, 15, so its pixel is not
            // compared.
            if (r->color <= 15) {
                EXPECT_EQ(px(r->x - 14, r->y), r->color) << c.name << ": vertex " << index;
            }
            index--;
        }
        for (auto [a, b] : c.edges)
            EXPECT_NE(vertex_colours[static_cast<size_t>(a)], vertex_colours[static_cast<size_t>(b)])
                << c.name << ": " << a << "-" << b;
        EXPECT_TRUE(shows_text(220, 340, "Presione Borrar o Salir ", 0)) << c.name;
    }
}

// The same prompt appears here in colour 4, not the 0 of a drawing with vertices.
TEST_F(ColouringSession, EmptyDrawingEndsInRed) {
    ASSERT_EQ(run_session(drawing_session(0, {})), SessionEnd::Salir);
    EXPECT_TRUE(shows_text(545, 460, "2", 4));
    EXPECT_TRUE(shows_text(220, 340, "Presione Borrar o Salir ", 4));
}
