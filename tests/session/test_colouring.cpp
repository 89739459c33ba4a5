// SPDX-License-Identifier: MIT
// "Colorea" in whole sessions: drawn with the mouse, coloured, ended with "Salir".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colouring/colouring.h"
#include "colouring/grafos.h"
#include "common/fixture.h"
#include "graph/graph.h"

using ColouringSession = Rediruv;

TEST_F(ColouringSession, EveryDrawingEndsProperlyColoured) {
    struct Caso {
        const char* nombre;
        int n;
        Aristas aristas;
        int colores;  // the count shown in red, where it is known; else 0
    };
    Azar azar{5};
    Aristas ciclo;
    for (int i = 0; i < 7; i++) ciclo.push_back({i, (i + 1) % 7});
    const Aristas muchas = aleatorio(azar, 30, 25);
    const Aristas demasiadas = aleatorio(azar, 30, 33);
    ASSERT_GT(demasiadas.size(), 127u);
    const Caso casos[] = {
        {"one edge", 2, {{0, 1}}, 2},   {"triangle", 3, {{0, 1}, {1, 2}, {0, 2}}, 3},
        {"odd cycle", 7, ciclo, 0},     {"K16", 16, completo(16), 16},
        {"30 vertices", 30, muchas, 0}, {"more than 127 edges", 30, demasiadas, 0},
    };
    for (const Caso& c : casos) {
        reset_all();
        ASSERT_EQ(run_session(sesion(c.n, c.aristas)), Fin::Salir) << c.nombre;
        ASSERT_EQ(nnodos, c.n) << c.nombre;
        EXPECT_EQ(noincid, c.aristas.size() < 127 ? static_cast<int>(c.aristas.size()) : 127) << c.nombre;
        if (c.colores != 0) {
            EXPECT_EQ(Colores, c.colores) << c.nombre;
        }
        std::vector<int> ver(static_cast<size_t>(c.n));
        int indice = c.n - 1;
        for (datos* r = ultimo; r != nullptr; r = r->ant) {
            ver[static_cast<size_t>(indice)] = r->color;
            EXPECT_TRUE(r->color >= 1 && r->color <= Colores) << c.nombre << ": " << r->color;
            if (r->color <= 15) {
                EXPECT_EQ(px(r->x - 14, r->y), r->color) << c.nombre << ": vertex " << indice;
            }
            indice--;
        }
        for (auto [a, b] : c.aristas)
            EXPECT_NE(ver[static_cast<size_t>(a)], ver[static_cast<size_t>(b)]) << c.nombre << ": " << a << "-" << b;
        EXPECT_TRUE(shows_text(220, 340, "Presione Borrar o Salir ", 0)) << c.nombre;
    }
}

TEST_F(ColouringSession, EmptyDrawingEndsInRed) {
    ASSERT_EQ(run_session(sesion(0, {})), Fin::Salir);
    EXPECT_TRUE(shows_text(545, 460, "2", 4));
    EXPECT_TRUE(shows_text(220, 340, "Presione Borrar o Salir ", 4));
}
