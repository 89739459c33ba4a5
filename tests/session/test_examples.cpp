// SPDX-License-Identifier: MIT
// The example sessions shipped with the program draw the graphs they describe, colour them with
// the counts their comments give, and end with "Salir".
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "colouring/colouring.h"
#include "common/fixture.h"
#include "graph/graph.h"

namespace {

namespace fs = std::filesystem;

// Replays the .mouse scripts in the examples directory through run_session and compares the graph
// each one leaves behind with a table keyed by file name. The vertex count, edge count, adjacency
// matrix and vertex list are shared state, so reset_all comes before each run and the checks read
// them after it.
struct Drawing {
    int vertices, edges;
    int colours;  // 0: the session ends without a colouring
};

using Examples = Rediruv;

TEST_F(Examples, EachDrawsItsGraphAndEndsWithSalir) {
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
        ASSERT_EQ(run_session(script), SessionEnd::Salir);
        const Drawing& d = e->second;
        EXPECT_EQ(nnodos, d.vertices);
        // draw.mouse is the one row with 0 here: its vertex count is checked and its edges value
        // is not compared.
        if (d.colours == 0) continue;
        EXPECT_EQ(noincid, d.edges) << "an edge missed its vertices, or one was drawn twice";
        EXPECT_EQ(Colores, d.colours);
        int color[MAXNODOS] = {};
        // The list is walked backwards through ant, so colours fill from the top index down: with
        // 3 vertices, ultimo goes to color[2] and the first record to color[0], matching the
        // matrix's indices. This relies on the list holding nnodos records.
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
    // The lookup in the loop catches a file without a row; this count catches a row without a
    // file.
    EXPECT_EQ(seen, static_cast<int>(expected.size())) << "an example named here is missing";
}

}  // namespace
