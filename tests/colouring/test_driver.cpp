// SPDX-License-Identifier: MIT
// "Colorea": count sequences on the status line, the extraction, the fallbacks and the picture.
#include <string>
#include <vector>

#include "colouring/colouring.h"
#include "colouring/grafos.h"
#include "common/fixture.h"
#include "platform/graphics.h"

namespace {

// Colours of the vertex records by vertex index.
std::vector<int> colores() {
    std::vector<int> ver(static_cast<size_t>(nnodos));
    int indice = nnodos - 1;
    for (datos* r = ultimo; r != nullptr; r = r->ant) ver[static_cast<size_t>(indice--)] = r->color;
    return ver;
}

// Every colour in 1 ... Colores, no edge between equal colours, each disc drawn in its colour.
void propio(const Aristas& aristas, const char* caso) {
    const std::vector<int> ver = colores();
    for (int c : ver) EXPECT_TRUE(c >= 1 && c <= Colores) << caso << ": colour " << c << " of " << Colores;
    for (auto [a, b] : aristas)
        EXPECT_NE(ver[static_cast<size_t>(a)], ver[static_cast<size_t>(b)]) << caso << ": edge " << a << "-" << b;
    for (int v = 0; v < nnodos; v++) {
        auto [x, y] = centro(v);
        EXPECT_EQ(px(x - 14, y), ver[static_cast<size_t>(v)] & 15) << caso << ": disc " << v;
    }
    // Segments are redrawn in black: each midpoint clear of every disc shows black.
    for (auto [a, b] : aristas) {
        const int xm = (centro(a).first + centro(b).first) / 2, ym = (centro(a).second + centro(b).second) / 2;
        bool libre = true;
        for (int v = 0; v < nnodos; v++) {
            const int dx = centro(v).first - xm, dy = centro(v).second - ym;
            libre &= dx * dx + dy * dy > 20 * 20;
        }
        bool negro = false;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) negro |= px(xm + dx, ym + dy) == 0;
        EXPECT_TRUE(negro || !libre) << caso << ": segment " << a << "-" << b;
    }
}

}  // namespace

using Driver = Rediruv;

TEST_F(Driver, StatusLineShowsEachCountInItsCell) {
    Aristas corona;  // u0 v0 u1 v1 ... : u_i joined to every v_j with j != i
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (i != j) corona.push_back({2 * i, 2 * j + 1});
    struct Caso {
        const char* nombre;
        int n;
        Aristas aristas;
        std::vector<int> recocido;   // annealing row, the last in red
        std::vector<int> clausulas;  // clause row, the last in red
        std::vector<int> ver;        // when the solver's assignment is painted
    };
    const Caso casos[] = {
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
        {"crown", 8, corona, {3, 2, 1, 2}, {2, 3, 2}, {}},
    };
    for (const Caso& c : casos) {
        reset_all();
        dibujo(c.n, c.aristas);
        activa_DP();
        for (size_t i = 0; i < c.recocido.size(); i++) {
            const int color = i + 1 == c.recocido.size() ? 4 : 8;
            EXPECT_TRUE(shows_text(270 + 10 * static_cast<int>(i), 460, std::to_string(c.recocido[i]), color))
                << c.nombre << " annealing " << i;
        }
        for (size_t j = 0; j < c.clausulas.size(); j++) {
            const int color = j + 1 == c.clausulas.size() ? 4 : 8;
            EXPECT_TRUE(shows_text(545 + 10 * static_cast<int>(j), 460, std::to_string(c.clausulas[j]), color))
                << c.nombre << " clause " << j;
        }
        EXPECT_EQ(Colores, c.clausulas.back()) << c.nombre;
        if (!c.ver.empty()) {
            EXPECT_EQ(colores(), c.ver) << c.nombre;
        }
        propio(c.aristas, c.nombre);
        EXPECT_EQ(getcolor(), c.n == 0 ? 4 : 0) << c.nombre;
    }
}

// The screen as it stood while the message box was up, as the last annealing attempt left it.
static platform::Framebuffer caja;
static void guarda_caja() {
    if (platform::screen().at(300, 175) == 7) caja = platform::screen();
}

TEST_F(Driver, MessageBoxShowsTheLastAttempt) {
    struct Caso {
        const char* nombre;
        int n;
        Aristas aristas;
        const char* cuenta;  // the count of the last attempt
        int segmentos;       // blue segments it filled
    };
    const Caso casos[] = {
        {"triangle: fails at 2", 3, {{0, 1}, {1, 2}, {0, 2}}, "2", 10},
        {"path: 1 fails at once", 3, {{0, 1}, {1, 2}}, "1", 0},
    };
    const int centros[] = {212, 237, 262, 287, 312, 337, 362, 387, 407, 422};
    for (const Caso& c : casos) {
        reset_all();
        dibujo(c.n, c.aristas);
        caja.clear();
        platform::on_drawn = guarda_caja;
        activa_DP();
        platform::on_drawn = nullptr;
        EXPECT_EQ(caja.at(175, 100), 7) << c.nombre;
        EXPECT_TRUE(shows_text(180, 110, "Simulated Anneling esta intentando", 8, std::nullopt, caja)) << c.nombre;
        EXPECT_TRUE(shows_text(180, 120, c.cuenta, 8, std::nullopt, caja)) << c.nombre;
        EXPECT_TRUE(shows_text(200, 120, "Colores", 8, std::nullopt, caja)) << c.nombre;
        EXPECT_TRUE(shows_text(200, 130, "Espere un momento porfavor", 8, std::nullopt, caja)) << c.nombre;
        for (int s = 0; s < 10; s++)
            for (int y : {150, 170}) EXPECT_EQ(caja.at(centros[s], y), s < c.segmentos ? 1 : 2) << c.nombre << " " << s;
        EXPECT_EQ(caja.at(200, 160), c.segmentos > 0 ? 1 : 2) << c.nombre;
        EXPECT_EQ(caja.at(430, 160), c.segmentos == 10 ? 1 : 2) << c.nombre;
        EXPECT_EQ(caja.at(199, 160), 7) << c.nombre;
        EXPECT_EQ(caja.at(431, 160), 7) << c.nombre;
        EXPECT_EQ(px(300, 175), 15) << c.nombre;  // gone from the final picture
    }
}

// The newest record takes the colour of the highest index; a vertex with several colours at 1
// takes the highest.
TEST_F(Driver, EachRecordTakesTheHighestColourOfItsIndex) {
    dibujo(4, {{0, 2}, {1, 3}, {2, 3}});
    activa_DP();
    ASSERT_EQ(Colores, 3);
    const std::vector<int> ver = colores();
    int varios = 0;
    for (int v = 0; v < 4; v++) {
        int alto = 0, unos = 0;
        for (int c = 1; c <= 3; c++)
            if (vreduce[v * 3 + c - 1] == 1) {
                alto = c;
                unos++;
            }
        EXPECT_EQ(ver[static_cast<size_t>(v)], alto) << v;
        varios += unos > 1;
    }
    EXPECT_GT(varios, 0);
    // Numbers are drawn black over each disc: vertex 1 is the oldest record.
    auto [x, y] = centro(0);
    EXPECT_TRUE(shows_text(x - 7, y - 5, "1", 0));
}

// K16 needs 16 colours: annealing fails at 15, 16 and 24 colours exceed the clause matrix, and
// the greedy colouring is painted, colour 16 as a ringed disc.
TEST_F(Driver, NoSavedAssignmentFallsBackToAProperColouring) {
    struct Caso {
        const char* nombre;
        int n;
        Aristas aristas;
    };
    Azar azar{11};
    const Caso casos[] = {
        {"K16", 16, completo(16)},
        // Annealing succeeds at the count it hands over, whose clause set has too many rows.
        {"30 vertices, 90 edges", 30, aleatorio(azar, 30, 21)},
    };
    for (const Caso& c : casos) {
        reset_all();
        dibujo(c.n, c.aristas);
        activa_DP();
        ASSERT_FALSE(cabe_FNC()) << c.nombre;
        propio(c.aristas, c.nombre);
        std::vector<int> usados(static_cast<size_t>(Colores) + 1);
        for (int color : colores()) usados[static_cast<size_t>(color)] = 1;
        for (int color = 1; color <= Colores; color++)
            EXPECT_TRUE(usados[static_cast<size_t>(color)]) << c.nombre << " " << color;
    }
    reset_all();
    dibujo(16, completo(16));
    activa_DP();
    EXPECT_EQ(Colores, 16);
    EXPECT_EQ(colores(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    auto [x, y] = centro(15);
    EXPECT_EQ(px(x, y), 15);  // white core
}

// Random drawings of every size and density end properly coloured, on the records and on screen.
TEST_F(Driver, RandomDrawingsEndProperlyColoured) {
    Azar azar{2024};
    for (int vez = 0; vez < 16; vez++) {
        reset_all();
        const int n = 2 + static_cast<int>(azar(29));
        const Aristas aristas = aleatorio(azar, n, 5 + azar(90));
        dibujo(n, aristas);
        activa_DP();
        propio(aristas, ("drawing " + std::to_string(vez)).c_str());
    }
}
