// SPDX-License-Identifier: MIT
// The annealing colourer: schedule, random numbers, conflict count, moves, progress, attempts.
#include <algorithm>
#include <array>
#include <vector>

#include "colouring/colouring.h"
#include "colouring/grafos.h"
#include "colouring/plano.h"
#include "common/fixture.h"
#include "platform/clock.h"

using Annealing = Rediruv;

TEST_F(Annealing, CoolingTakesTwelveStepsFromOneToAtMostPointFour) {
    for (int paso = 1; paso <= 12; paso++) {
        Boltzmann(0, 0);
        EXPECT_EQ(T <= 0.4, paso == 12) << "step " << paso;
    }
    EXPECT_EQ(T, 0.39999986f);
    T = 1.0f;
    for (int paso = 1; paso <= 11; paso++) Boltzmann(3, 5);
    EXPECT_EQ(T, 0.44999987f);
}

TEST_F(Annealing, DrawsMapOntoRangesInEqualShares) {
    struct Caso {
        int16_t n;
        std::vector<int> cuantos;  // draws r giving 0, 1, ...
    };
    for (const Caso& c : {Caso{2, {16384, 16384}}, Caso{3, {10923, 10923, 10922}}}) {
        std::vector<int> cuantos(c.n);
        for (int r = 0; r < 32768; r++) {
            const int j = azar_a_rango(static_cast<int16_t>(r), c.n);
            ASSERT_TRUE(j >= 0 && j < c.n) << r;
            cuantos[j]++;
        }
        EXPECT_EQ(cuantos, c.cuantos) << "n = " << c.n;
    }
    EXPECT_EQ(azar_a_rango(16383, 2), 0);
    EXPECT_EQ(azar_a_rango(16384, 2), 1);
}

TEST_F(Annealing, SameSeedSameDrawsAndSeededOncePerRun) {
    randomize();
    EXPECT_EQ(estado_azar, static_cast<uint32_t>(platform::calendar_seconds() & 0xFFFF));
    std::vector<int16_t> primera, segunda;
    for (int i = 0; i < 200; i++) primera.push_back(random(1000));
    randomize();  // no reseed: the draws go on
    estado_azar = static_cast<uint32_t>(platform::calendar_seconds() & 0xFFFF);
    for (int i = 0; i < 200; i++) segunda.push_back(random(1000));
    EXPECT_EQ(primera, segunda);

    const uint32_t sigue = estado_azar;
    randomize();
    EXPECT_EQ(estado_azar, sigue);
    estado_azar = 12345;
    std::vector<int16_t> otra;
    for (int i = 0; i < 200; i++) otra.push_back(random(1000));
    EXPECT_NE(otra, primera);
}

TEST_F(Annealing, ConflictCountCountsEachMonochromeEdgeOnce) {
    struct Caso {
        std::array<int8_t, 4> w;
        int16_t malas;
    };
    grafo(4, {{0, 1}, {1, 2}, {0, 2}, {2, 3}});
    for (const Caso& c : {Caso{{0, 1, 2, 0}, 0}, Caso{{0, 0, 1, 1}, 2}, Caso{{0, 0, 0, 1}, 3}, Caso{{1, 1, 1, 1}, 4}}) {
        std::array<int8_t, 4> w = c.w;
        EXPECT_EQ(Costo(matriz_adyacencia, w.data()), c.malas);
    }
    nnodos = 2;  // only the nnodos x nnodos corner counts
    int8_t w[4] = {1, 1, 1, 1};
    EXPECT_EQ(Costo(matriz_adyacencia, w), 1);

    // All 30 columns, each counted once; a set diagonal cell is no conflict.
    reset_all();
    Azar azar{3};
    const Aristas aristas = aleatorio(azar, 30, 50);
    grafo(30, aristas);
    for (int v = 0; v < 30; v++) matriz_adyacencia[v][v] = 1;
    for (int vez = 0; vez < 20; vez++) {
        int8_t colores[30];
        for (int8_t& c : colores) c = static_cast<int8_t>(azar(3));
        int16_t malas = 0;
        for (auto [a, b] : aristas) malas += colores[a] == colores[b];
        EXPECT_EQ(Costo(matriz_adyacencia, colores), malas) << vez;
    }
}

TEST_F(Annealing, RepairRecoloursOnlyTheHigherEndOfTheFirstConflictInRowOrder) {
    struct Caso {
        int n;
        Aristas aristas;
        int recoloreado;
    };
    const Caso casos[] = {
        {4, {{0, 3}, {1, 2}}, 3},
        {30, {{5, 29}, {2, 16}, {20, 21}}, 16},
        {30, {{12, 29}, {10, 15}}, 15},
        {30, {{17, 29}, {20, 21}}, 29},
    };
    for (const Caso& c : casos) {
        reset_all();
        azar_sembrado = 1;
        grafo(c.n, c.aristas);
        matriz_adyacencia[0][0] = 1;  // the diagonal is never a conflict
        for (int16_t colores : {2, 3, 5}) {
            Colores = colores;
            for (int vez = 0; vez < 20; vez++) {
                for (int v = 0; v < c.n; v++) vectorp[v] = 1;
                generacoloracion(1);
                for (int v = 0; v < c.n; v++) {
                    if (v != c.recoloreado) {
                        ASSERT_EQ(vectorp[v], 1) << c.recoloreado << ": vertex " << v;
                    }
                }
                const int8_t nuevo = vectorp[c.recoloreado];
                EXPECT_TRUE(nuevo != 1 && nuevo >= 0 && nuevo < colores) << c.recoloreado;
                if (colores == 2) {
                    EXPECT_EQ(nuevo, 0);
                }
            }
        }
    }
    // No conflict: nothing changes and no draw is made.
    reset_all();
    azar_sembrado = 1;
    grafo(4, {{0, 3}, {1, 2}});
    int8_t propia[4] = {0, 0, 1, 1};
    copia(vectorp, propia);
    const uint32_t antes = estado_azar;
    generacoloracion(1);
    EXPECT_EQ(std::vector<int8_t>(vectorp, vectorp + 4), std::vector<int8_t>(propia, propia + 4));
    EXPECT_EQ(estado_azar, antes);
}

TEST_F(Annealing, ProgressSegmentsFillTheTrackInBlue) {
    struct Caso {
        int16_t inc;
        int izquierda, derecha;
    };
    const Caso casos[] = {{1, 200, 225}, {2, 225, 250}, {3, 250, 275}, {4, 275, 300}, {5, 300, 325},
                          {6, 325, 350}, {7, 350, 375}, {8, 375, 400}, {9, 400, 415}, {10, 415, 430}};
    for (const Caso& c : casos) {
        reset_all();
        barra(c.inc);
        for (int y : {150, 160, 170}) {
            EXPECT_EQ(px(c.izquierda, y), 1) << c.inc;
            EXPECT_EQ(px(c.derecha, y), 1) << c.inc;
            EXPECT_EQ(px(c.izquierda - 1, y), 0) << c.inc;
            EXPECT_EQ(px(c.derecha + 1, y), 0) << c.inc;
        }
        EXPECT_EQ(px(c.izquierda, 149), 0);
        EXPECT_EQ(px(c.derecha, 171), 0);
    }
    reset_all();
    barra(0);
    barra(11);
    for (int x = 190; x <= 440; x++) EXPECT_EQ(px(x, 160), 0) << x;
}

TEST_F(Annealing, FewerThanTwoColoursFailAtOnce) {
    grafo(3, {{0, 1}});
    T = 0.7f;
    k = 4;
    for (int16_t color : {0, 1}) {
        EXPECT_EQ(SimulatedAnneling(color), 0);
        EXPECT_EQ(Colores, color);
        EXPECT_EQ(T, 0.7f);
        EXPECT_EQ(k, 4.0f);
        EXPECT_EQ(azar_sembrado, 0);  // no colouring drawn
    }
}

TEST_F(Annealing, EdgelessGraphSucceedsAfterOneStep) {
    grafo(5, {});
    T = 0.7f;
    EXPECT_EQ(SimulatedAnneling(3), 1);
    EXPECT_EQ(T, static_cast<float>(static_cast<long double>(0.7f) - static_cast<long double>(0.05)));
    EXPECT_EQ(k, 0.0f);
    EXPECT_EQ(std::vector<int8_t>(vectorexito, vectorexito + 5), std::vector<int8_t>(vectorp, vectorp + 5));
}

// A proper colouring found in the last step of a run survives the restart that replaces it.
TEST_F(Annealing, ProperColouringIsKeptAcrossTheRestart) {
    grafo(5, {});
    azar_sembrado = 1;
    estado_azar = 777;
    Colores = 4;
    std::vector<int8_t> primera, segunda;
    for (int v = 0; v < 5; v++) primera.push_back(static_cast<int8_t>(random(4)));
    for (int v = 0; v < 5; v++) segunda.push_back(static_cast<int8_t>(random(4)));
    estado_azar = 777;
    T = 0.44999987f;
    EXPECT_EQ(SimulatedAnneling(4), 1);
    EXPECT_EQ(T, 1.0f);
    EXPECT_EQ(k, 0.0f);
    EXPECT_EQ(std::vector<int8_t>(vectorexito, vectorexito + 5), primera);
    EXPECT_EQ(std::vector<int8_t>(vectorp, vectorp + 5), segunda);
}

// A segment every 5000 restarts; the attempt fails at the restart that finds k at 50000, with
// the draws of the cell-by-cell reading.
TEST_F(Annealing, FailedAttemptFillsASegmentPer5000RestartsAndResets) {
    struct Caso {
        float k;
        int segmentos;
    };
    const int centros[] = {212, 237, 262, 287, 312, 337, 362, 387, 407, 422};
    for (const Caso& c : {Caso{0, 10}, Caso{45001, 1}, Caso{45002, 0}}) {
        // The whole attempt read cell by cell first, for the draws it makes.
        reset_all();
        grafo(3, {{0, 1}, {1, 2}, {0, 2}});
        azar_sembrado = 1;
        estado_azar = 4321;
        k = c.k;
        EXPECT_EQ(recocido_plano(2), 0);
        const uint32_t tras_plano = estado_azar;
        const std::vector<int8_t> plano(vectorp, vectorp + 3);

        reset_all();
        grafo(3, {{0, 1}, {1, 2}, {0, 2}});
        azar_sembrado = 1;
        estado_azar = 4321;
        k = c.k;
        EXPECT_EQ(SimulatedAnneling(2), 0);
        EXPECT_EQ(estado_azar, tras_plano) << c.k;
        EXPECT_EQ(std::vector<int8_t>(vectorp, vectorp + 3), plano) << c.k;
        for (int s = 0; s < 10; s++)
            EXPECT_EQ(px(centros[s], 160), s < c.segmentos ? 1 : 0) << c.k << ": segment " << s + 1;
        EXPECT_EQ(k, 0.0f);
        EXPECT_EQ(T, 1.0f);
    }
}

// With one seed per run the restarts are independent tries: 4-colourable graphs that need
// hundreds of restarts are coloured.
TEST_F(Annealing, RestartsAreIndependentTries) {
    Azar azar{42};
    for (int vez = 0; vez < 5; vez++) {
        reset_all();
        Aristas aristas;
        for (int p = 0; p < 20; p++)
            for (int q = p + 1; q < 20; q++)
                if (p % 4 != q % 4 && azar(100) < 45) aristas.push_back({p, q});
        grafo(20, aristas);
        ASSERT_EQ(SimulatedAnneling(4), 1) << vez;
        EXPECT_EQ(Costo(matriz_adyacencia, vectorexito), 0);
        for (int v = 0; v < 20; v++) EXPECT_TRUE(vectorexito[v] >= 0 && vectorexito[v] < 4);
    }
}

namespace {

// A matrix with every kind of cell: edges above the diagonal at a random density, fewer cells at
// 1 on and below it, a few values other than 0 and 1, all of it also past nnodos.
void revuelta(Azar& azar) {
    nnodos = static_cast<int8_t>(azar(MAXNODOS + 1));
    const uint32_t densidad = azar(101);
    const int8_t otros[] = {2, -1, 127, -128};
    for (int y = 0; y < MAXNODOS; y++)
        for (int x = 0; x < MAXNODOS; x++) {
            const uint32_t r = azar(100);
            int8_t celda = 0;
            if (r < (y < x ? densidad : densidad / 8)) {
                celda = 1;
            } else if (r >= 97) {
                celda = otros[azar(4)];
            }
            matriz_adyacencia[y][x] = celda;
        }
}

// Colours 0 ... colores - 1, or with colores 0 any byte at all.
void pinta(Azar& azar, int8_t* w, uint32_t colores) {
    for (int v = 0; v < MAXNODOS; v++) w[v] = static_cast<int8_t>(azar(colores > 0 ? colores : 256));
}

std::vector<int8_t> vector_de(const int8_t* w) { return std::vector<int8_t>(w, w + MAXNODOS); }

}  // namespace

TEST_F(Annealing, CountAndMovesAgreeWithTheCellByCellReading) {
    Azar azar{11};
    int movidas = 0;
    for (int vez = 0; vez < 400; vez++) {
        revuelta(azar);
        int8_t w[MAXNODOS];
        pinta(azar, w, vez % 4 == 0 ? 0 : 2 + azar(6));
        ASSERT_EQ(Costo(matriz_adyacencia, w), costo_plano(w)) << vez;

        // One repair move and one fresh colouring from the same state, each both ways: the same
        // vertex recoloured with the same draws, and the count of what they leave.
        Colores = static_cast<int16_t>(2 + azar(6));
        pinta(azar, vectorp, static_cast<uint32_t>(Colores));
        azar_sembrado = 1;
        for (int16_t swit : {1, 0}) {
            const std::vector<int8_t> antes = vector_de(vectorp);
            const uint32_t semilla = azar(1u << 16);
            estado_azar = semilla;
            swit ? repara_plano() : al_azar_plano();
            const std::vector<int8_t> plano = vector_de(vectorp);
            const uint32_t tras_plano = estado_azar;
            std::copy(antes.begin(), antes.end(), vectorp);
            estado_azar = semilla;
            generacoloracion(swit);
            ASSERT_EQ(vector_de(vectorp), plano) << vez << " swit " << swit;
            ASSERT_EQ(estado_azar, tras_plano) << vez << " swit " << swit;
            ASSERT_EQ(malas_vectorp, costo_plano(vectorp)) << vez << " swit " << swit;
            movidas += swit && plano != antes;
        }
    }
    EXPECT_GT(movidas, 200);  // most cases hold a conflict to repair
}

// Whole attempts from the same state both ways, failing ones cut short by a restart count near
// the limit: the same answer, colourings, draws, temperature and count left.
TEST_F(Annealing, AttemptsAgreeWithTheCellByCellReading) {
    Azar azar{12};
    int exitos = 0, fracasos = 0;
    for (int vez = 0; vez < 90; vez++) {
        reset_all();
        int16_t colores = 2;
        if (vez % 6 == 0) {
            grafo(30, aleatorio(azar, 30, 50));
        } else if (vez % 6 == 3 || vez % 6 == 5) {
            // A star: a run repairs one leaf of the centre's colour a step, so its colourings are
            // proper after every number of steps, the last of a run among them.
            colores = vez % 12 == 3 ? 2 : 3;
            Aristas aristas;
            for (int v = 1; v <= (colores == 2 ? 22 : 29); v++) aristas.push_back({0, v});
            grafo(static_cast<int>(aristas.size()) + 1, aristas);
        } else {
            revuelta(azar);
            colores = static_cast<int16_t>(2 + azar(4));
        }
        pinta(azar, vectorp, 0);
        pinta(azar, vectorexito, 0);
        // Mostly a temperature of a run from 1.0f, some others too, at or below 0.4 among them.
        if (vez % 3 == 1) {
            T = static_cast<float>(azar(1500)) / 1000.0f;
        } else {
            for (uint32_t pasos = azar(12); pasos > 0; pasos--) Boltzmann(0, 0);
        }
        k = static_cast<float>(49800 + azar(200));
        estado_azar = azar(1u << 16);
        azar_sembrado = static_cast<int16_t>(azar(2));
        const std::vector<int8_t> p0 = vector_de(vectorp), e0 = vector_de(vectorexito);
        const float T0 = T, k0 = k;
        const uint32_t s0 = estado_azar;
        const int16_t a0 = azar_sembrado;

        const int16_t plano = recocido_plano(colores);
        const std::vector<int8_t> p1 = vector_de(vectorp), e1 = vector_de(vectorexito);
        const float T1 = T, k1 = k;
        const uint32_t s1 = estado_azar;

        std::copy(p0.begin(), p0.end(), vectorp);
        std::copy(e0.begin(), e0.end(), vectorexito);
        T = T0;
        k = k0;
        estado_azar = s0;
        azar_sembrado = a0;
        ASSERT_EQ(SimulatedAnneling(colores), plano) << vez;
        EXPECT_EQ(vector_de(vectorp), p1) << vez;
        EXPECT_EQ(vector_de(vectorexito), e1) << vez;
        EXPECT_EQ(estado_azar, s1) << vez;
        EXPECT_EQ(T, T1) << vez;
        EXPECT_EQ(k, k1) << vez;
        EXPECT_EQ(malas_vectorp, costo_plano(vectorp)) << vez;
        (plano ? exitos : fracasos)++;
    }
    EXPECT_GT(exitos, 10);
    EXPECT_GT(fracasos, 10);
}
