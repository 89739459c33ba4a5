// SPDX-License-Identifier: MIT
// --exact through the real main loop, and the sessions without it as they always were.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "colouring/colouring.h"
#include "common/fixture.h"
#include "common/graphs.h"
#include "graph/graph.h"

namespace {

// FNV-1a over the screen's palette indices.
uint64_t fingerprint() {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t p : platform::screen().pixels) {
        h ^= p;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

using ExactSession = Rediruv;

// Drawn with the mouse, coloured, with the option and without. The Frucht graph: the search ends
// at 4 but paints three colours, which the picture keeps. K4 with two more: the search ends at
// 6 and paints five; the picture is repainted in colours 1 ... 4.
TEST_F(ExactSession, ColoreaEndsInTheChromaticNumberBesideTheSearchsCount) {
    struct Case {
        const char* name;
        int n;
        EdgeList edges;
        int colours, painted, chi;
    };
    const Case cases[] = {
        {"Frucht", 12, frucht(), 4, 3, 3},
        {"K4 and two more",
         6,
         {{0, 3}, {0, 5}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}},
         6,
         5,
         4},
    };
    for (const Case& c : cases) {
        reset_all();
        ASSERT_EQ(run_session(drawing_session(c.n, c.edges)), SessionEnd::Salir) << c.name;
        ASSERT_EQ(Colores, c.colours) << c.name;
        const std::vector<int> before = record_colours();
        const std::set<int> painted(before.begin(), before.end());
        ASSERT_EQ(static_cast<int>(painted.size()), c.painted) << c.name;
        const platform::Framebuffer without_option = platform::screen();

        reset_all();
        exacto = 1;
        ASSERT_EQ(run_session(drawing_session(c.n, c.edges)), SessionEnd::Salir) << c.name;
        EXPECT_EQ(Colores, c.colours) << c.name;
        const std::vector<int> vertex_colours = record_colours();
        const std::set<int> used(vertex_colours.begin(), vertex_colours.end());
        for (int v = 0; v < c.n; v++)
            EXPECT_EQ(px(vertex_centre(v).first - 14, vertex_centre(v).second), vertex_colours[static_cast<size_t>(v)])
                << c.name << ": disc " << v;
        for (auto [a, b] : c.edges)
            EXPECT_NE(vertex_colours[static_cast<size_t>(a)], vertex_colours[static_cast<size_t>(b)])
                << c.name << ": " << a << "-" << b;
        EXPECT_EQ(static_cast<int>(used.size()), c.chi) << c.name;
        if (c.painted > c.chi) {
            EXPECT_EQ(*used.rbegin(), c.chi) << c.name << ": colours 1 ... chi";
        } else {
            EXPECT_EQ(vertex_colours, before) << c.name << ": the search's colours kept";
        }
        EXPECT_TRUE(shows_text(30, 340, "Cromatico: " + std::to_string(c.chi), 1)) << c.name;
        EXPECT_TRUE(shows_text(220, 340, "Presione Borrar o Salir ", 0)) << c.name;
        // Outside the work area, status line included, the screen is the one without the option;
        // a picture that is kept differs only by the line.
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                const bool in_result_line = y >= 340 && y < 348 && x >= 30 && x < 30 + 12 * 8;
                if (y < 27 || y > 348 || (c.painted == c.chi && !in_result_line)) {
                    ASSERT_EQ(px(x, y), without_option.at(x, y)) << c.name << ": " << x << "," << y;
                }
            }
    }
    // "Borrar" clears the line with the drawing.
    reset_all();
    exacto = 1;
    const std::string script_text = drawing_session(12, frucht());
    run_session(script_text.substr(0, script_text.rfind("click")) + click(90, 425));
    for (int x = 30; x < 220; x++)
        for (int y = 340; y < 348; y++) ASSERT_EQ(px(x, y), 15) << x << "," << y;
}

// Final screens of the bundled examples and of the Frucht session without --exact, which
// changes none of them. A change meant to alter one of these pictures updates it here.
TEST_F(ExactSession, WithoutTheOptionEverySessionEndsAsBefore) {
    struct Case {
        const char* name;
        uint64_t fingerprint;
    };
    const Case cases[] = {
        {"cycle7.mouse", 0x9d52256c51918837ull},     {"draw.mouse", 0x62776429495b5179ull},
        {"k16.mouse", 0xf0e05ed9bd13015cull},        {"petersen.mouse", 0xff32b42dab597523ull},
        {"sudamerica.mouse", 0x7ed3626b642f1c38ull}, {"triangle.mouse", 0x9db671fc84500320ull},
        {"wheel.mouse", 0x352673fad868d6bcull},
    };
    for (const Case& c : cases) {
        reset_all();
        const std::string script_text = contents(std::filesystem::path(REDIRUV_SOURCE_DIR) / "examples" / c.name);
        ASSERT_FALSE(script_text.empty()) << c.name;
        run_session(script_text);
        EXPECT_EQ(fingerprint(), c.fingerprint) << c.name;
    }
    reset_all();
    run_session(drawing_session(12, frucht()));
    EXPECT_EQ(fingerprint(), 0x34383cfd88997216ull);
}
