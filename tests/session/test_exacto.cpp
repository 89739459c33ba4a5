// SPDX-License-Identifier: MIT
// --exact through the real main loop, and the sessions without it as they always were.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "colouring/colouring.h"
#include "colouring/grafos.h"
#include "common/fixture.h"
#include "graph/graph.h"

namespace {

// FNV-1a over the screen's palette indices.
uint64_t huella() {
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
    struct Caso {
        const char* nombre;
        int n;
        Aristas aristas;
        int colores, pintados, chi;
    };
    const Caso casos[] = {
        {"Frucht", 12, frucht(), 4, 3, 3},
        {"K4 and two more",
         6,
         {{0, 3}, {0, 5}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}},
         6,
         5,
         4},
    };
    for (const Caso& c : casos) {
        reset_all();
        ASSERT_EQ(run_session(sesion(c.n, c.aristas)), Fin::Salir) << c.nombre;
        ASSERT_EQ(Colores, c.colores) << c.nombre;
        const std::vector<int> antes = colores_de_registros();
        const std::set<int> pintados(antes.begin(), antes.end());
        ASSERT_EQ(static_cast<int>(pintados.size()), c.pintados) << c.nombre;
        const platform::Framebuffer sin = platform::screen();

        reset_all();
        exacto = 1;
        ASSERT_EQ(run_session(sesion(c.n, c.aristas)), Fin::Salir) << c.nombre;
        EXPECT_EQ(Colores, c.colores) << c.nombre;
        const std::vector<int> ver = colores_de_registros();
        const std::set<int> usados(ver.begin(), ver.end());
        for (int v = 0; v < c.n; v++)
            EXPECT_EQ(px(centro(v).first - 14, centro(v).second), ver[static_cast<size_t>(v)])
                << c.nombre << ": disc " << v;
        for (auto [a, b] : c.aristas)
            EXPECT_NE(ver[static_cast<size_t>(a)], ver[static_cast<size_t>(b)]) << c.nombre << ": " << a << "-" << b;
        EXPECT_EQ(static_cast<int>(usados.size()), c.chi) << c.nombre;
        if (c.pintados > c.chi) {
            EXPECT_EQ(*usados.rbegin(), c.chi) << c.nombre << ": colours 1 ... chi";
        } else {
            EXPECT_EQ(ver, antes) << c.nombre << ": the search's colours kept";
        }
        EXPECT_TRUE(shows_text(30, 340, "Cromatico: " + std::to_string(c.chi), 1)) << c.nombre;
        EXPECT_TRUE(shows_text(220, 340, "Presione Borrar o Salir ", 0)) << c.nombre;
        // Outside the work area, status line included, the screen is the one without the option;
        // a picture that is kept differs only by the line.
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                const bool linea = y >= 340 && y < 348 && x >= 30 && x < 30 + 12 * 8;
                if (y < 27 || y > 348 || (c.pintados == c.chi && !linea)) {
                    ASSERT_EQ(px(x, y), sin.at(x, y)) << c.nombre << ": " << x << "," << y;
                }
            }
    }
    // "Borrar" clears the line with the drawing.
    reset_all();
    exacto = 1;
    const std::string guion = sesion(12, frucht());
    run_session(guion.substr(0, guion.rfind("click")) + click(90, 425));
    for (int x = 30; x < 220; x++)
        for (int y = 340; y < 348; y++) ASSERT_EQ(px(x, y), 15) << x << "," << y;
}

// Final screens of the bundled examples and of the Frucht session without --exact, which
// changes none of them. A change meant to alter one of these pictures updates it here.
TEST_F(ExactSession, WithoutTheOptionEverySessionEndsAsBefore) {
    struct Caso {
        const char* nombre;
        uint64_t huella;
    };
    const Caso casos[] = {
        {"cycle7.mouse", 0x353597c6f83f58baull},     {"draw.mouse", 0x62776429495b5179ull},
        {"k16.mouse", 0x3cbcf22a1ed7faa5ull},        {"petersen.mouse", 0xd401653c16f66856ull},
        {"sudamerica.mouse", 0xdffd6dbf80802b69ull}, {"triangle.mouse", 0x29c89d0d072ce199ull},
        {"wheel.mouse", 0xcbf605ec74fe7735ull},
    };
    for (const Caso& c : casos) {
        reset_all();
        const std::string guion = contents(std::filesystem::path(REDIRUV_SOURCE_DIR) / "examples" / c.nombre);
        ASSERT_FALSE(guion.empty()) << c.nombre;
        run_session(guion);
        EXPECT_EQ(huella(), c.huella) << c.nombre;
    }
    reset_all();
    run_session(sesion(12, frucht()));
    EXPECT_EQ(huella(), 0x34383cfd88997216ull);
}
