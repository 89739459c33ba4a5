// SPDX-License-Identifier: MIT
// The example sessions shipped with the program draw the graphs they describe and colour them
// with the counts their comments give; those that colour end there, the drawing on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "colouring/colouring.h"
#include "common/fixture.h"
#include "common/opened.h"
#include "graph/graph.h"

namespace {

namespace fs = std::filesystem;

struct Drawing {
    int vertices, edges;
    int colours;  // 0: the session ends with "Salir", without a colouring
};

using Examples = Rediruv;

TEST_F(Examples, EachDrawsItsGraphAndEndsAsItSays) {
    const std::map<std::string, Drawing> expected = {
        {"triangle.mouse", {3, 3, 3}},   {"cycle7.mouse", {7, 7, 3}},       {"wheel.mouse", {8, 14, 4}},
        {"petersen.mouse", {10, 15, 3}}, {"sudamerica.mouse", {13, 25, 4}}, {"k16.mouse", {16, 120, 16}},
        {"draw.mouse", {2, 0, 0}},  // ends with a fresh drawing after "Borrar"
    };
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(REDIRUV_SOURCE_DIR) / "examples")) {
        if (entry.path().extension() != ".mouse") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        auto e = expected.find(name);
        ASSERT_NE(e, expected.end()) << "an example without expectations here";
        seen++;
        const std::string script = contents(entry.path());
        reset_all();
        const Drawing& d = e->second;
        ASSERT_EQ(run_session(script), d.colours == 0 ? SessionEnd::Salir : SessionEnd::ScriptEnded);
        EXPECT_EQ(nnodos, d.vertices);
        if (d.colours == 0) continue;
        EXPECT_EQ(noincid, d.edges) << "an edge missed its vertices, or one was drawn twice";
        EXPECT_EQ(Colores, d.colours);
        int color[MAXNODOS] = {};
        int v = nnodos - 1;
        for (datos* r = ultimo; r != nullptr; r = r->ant) color[v--] = r->color;
        for (int a = 0; a < nnodos; a++) {
            EXPECT_TRUE(color[a] >= 1 && color[a] <= Colores) << "vertex " << a + 1 << ": " << color[a];
            for (int b = a + 1; b < nnodos; b++)
                if (matriz_adyacencia[a][b] == 1) {
                    EXPECT_NE(color[a], color[b]) << a + 1 << "-" << b + 1;
                }
        }
    }
    EXPECT_EQ(seen, static_cast<int>(expected.size())) << "an example named here is missing";
}

// The graph files shipped beside them, as a course hands them out, open as the graphs their
// comments describe and colour with the counts they give.
TEST_F(Examples, EachGraphFileDrawsItsGraph) {
    const std::map<std::string, Drawing> expected = {
        {"petersen.col", {10, 15, 3}}, {"sudamerica.dot", {13, 25, 4}}, {"grid.graphml", {20, 31, 2}}};
    for (const auto& [name, d] : expected) {
        SCOPED_TRACE(name);
        reset_all();
        open_and_draw((fs::path(REDIRUV_SOURCE_DIR) / "examples" / name).string(), "click 312 425\nwait 1500\n");
        EXPECT_EQ(nnodos, d.vertices);
        EXPECT_EQ(noincid, d.edges) << "a segment missed its vertices";
        EXPECT_EQ(Colores, d.colours);
    }
}

// An example that colours ends on the picture it ended on with "Salir", but for the pressed
// "Salir" box: the box's pixels alone differ, and all of them that a press changes.
TEST_F(Examples, ThoseThatColourEndAsWithSalirButForItsPressedBox) {
    for (const char* name :
         {"triangle.mouse", "cycle7.mouse", "wheel.mouse", "petersen.mouse", "sudamerica.mouse", "k16.mouse"}) {
        SCOPED_TRACE(name);
        const std::string script = contents(fs::path(REDIRUV_SOURCE_DIR) / "examples" / name);
        ASSERT_FALSE(script.empty());
        reset_all();
        ASSERT_EQ(run_session(script), SessionEnd::ScriptEnded);
        const platform::Framebuffer shipped = platform::screen();
        reset_all();
        ASSERT_EQ(run_session(script + "click 537 425\n"), SessionEnd::Salir);
        int differ = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                if (shipped.at(x, y) == px(x, y)) continue;
                differ++;
                EXPECT_TRUE(x >= 500 && x <= 576 && y >= 410 && y <= 440) << x << "," << y << " lies outside the box";
            }
        EXPECT_EQ(differ, 211);
    }
}

}  // namespace
