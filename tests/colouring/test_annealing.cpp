// SPDX-License-Identifier: MIT
// The annealing colourer: schedule, random numbers, conflict count, moves, progress, attempts.
#include <algorithm>
#include <array>
#include <vector>

#include "colouring/colouring.h"
#include "common/cell_by_cell.h"
#include "common/fixture.h"
#include "common/graphs.h"
#include "platform/base/clock.h"

using Annealing = Rediruv;

TEST_F(Annealing, CoolingTakesTwelveStepsFromOneToAtMostPointFour) {
    for (int step = 1; step <= 12; step++) {
        Boltzmann(0, 0);
        EXPECT_EQ(T <= 0.4, step == 12) << "step " << step;
    }
    EXPECT_EQ(T, 0.39999986f);
    T = 1.0f;
    for (int step = 1; step <= 11; step++) Boltzmann(3, 5);
    EXPECT_EQ(T, 0.44999987f);
}

TEST_F(Annealing, DrawsMapOntoRangesInEqualShares) {
    struct Case {
        int16_t n;
        std::vector<int> counts;  // draws r giving 0, 1, ...
    };
    for (const Case& c : {Case{2, {16384, 16384}}, Case{3, {10923, 10923, 10922}}}) {
        std::vector<int> counts(c.n);
        for (int r = 0; r < 32768; r++) {
            const int j = azar_a_rango(static_cast<int16_t>(r), c.n);
            ASSERT_TRUE(j >= 0 && j < c.n) << r;
            counts[j]++;
        }
        EXPECT_EQ(counts, c.counts) << "n = " << c.n;
    }
    EXPECT_EQ(azar_a_rango(16383, 2), 0);
    EXPECT_EQ(azar_a_rango(16384, 2), 1);
}

TEST_F(Annealing, SameSeedSameDrawsAndSeededOncePerRun) {
    randomize();
    EXPECT_EQ(estado_azar, static_cast<uint32_t>(platform::calendar_seconds() & 0xFFFF));
    std::vector<int16_t> first_draws, second_draws;
    for (int i = 0; i < 200; i++) first_draws.push_back(random(1000));
    randomize();  // no reseed: the draws go on
    estado_azar = static_cast<uint32_t>(platform::calendar_seconds() & 0xFFFF);
    for (int i = 0; i < 200; i++) second_draws.push_back(random(1000));
    EXPECT_EQ(first_draws, second_draws);

    const uint32_t next_state = estado_azar;
    randomize();
    EXPECT_EQ(estado_azar, next_state);
    estado_azar = 12345;
    std::vector<int16_t> other_draws;
    for (int i = 0; i < 200; i++) other_draws.push_back(random(1000));
    EXPECT_NE(other_draws, first_draws);
}

TEST_F(Annealing, ConflictCountCountsEachMonochromeEdgeOnce) {
    struct Case {
        std::array<int8_t, 4> w;
        int16_t bad;
    };
    derived_graph(4, {{0, 1}, {1, 2}, {0, 2}, {2, 3}});
    for (const Case& c : {Case{{0, 1, 2, 0}, 0}, Case{{0, 0, 1, 1}, 2}, Case{{0, 0, 0, 1}, 3}, Case{{1, 1, 1, 1}, 4}}) {
        std::array<int8_t, 4> w = c.w;
        EXPECT_EQ(Costo(matriz_adyacencia, w.data()), c.bad);
    }
    nnodos = 2;  // only the nnodos x nnodos corner counts
    int8_t w[4] = {1, 1, 1, 1};
    EXPECT_EQ(Costo(matriz_adyacencia, w), 1);

    // All 30 columns, each counted once; a set diagonal cell is no conflict.
    reset_all();
    Lcg rng{3};
    const EdgeList edges = random_edges(rng, 30, 50);
    derived_graph(30, edges);
    for (int v = 0; v < 30; v++) matriz_adyacencia[v][v] = 1;
    for (int pass = 0; pass < 20; pass++) {
        int8_t colours[30];
        for (int8_t& c : colours) c = static_cast<int8_t>(rng(3));
        int16_t bad = 0;
        for (auto [a, b] : edges) bad += colours[a] == colours[b];
        EXPECT_EQ(Costo(matriz_adyacencia, colours), bad) << pass;
    }
}

TEST_F(Annealing, RepairRecoloursOnlyTheHigherEndOfTheFirstConflictInRowOrder) {
    struct Case {
        int n;
        EdgeList edges;
        int recoloured;
    };
    const Case cases[] = {
        {4, {{0, 3}, {1, 2}}, 3},
        {30, {{5, 29}, {2, 16}, {20, 21}}, 16},
        {30, {{12, 29}, {10, 15}}, 15},
        {30, {{17, 29}, {20, 21}}, 29},
    };
    for (const Case& c : cases) {
        reset_all();
        azar_sembrado = 1;
        derived_graph(c.n, c.edges);
        matriz_adyacencia[0][0] = 1;  // the diagonal is never a conflict
        for (int16_t colours : {2, 3, 5}) {
            Colores = colours;
            for (int pass = 0; pass < 20; pass++) {
                for (int v = 0; v < c.n; v++) vectorp[v] = 1;
                generacoloracion(1);
                for (int v = 0; v < c.n; v++) {
                    if (v != c.recoloured) {
                        ASSERT_EQ(vectorp[v], 1) << c.recoloured << ": vertex " << v;
                    }
                }
                const int8_t new_colour = vectorp[c.recoloured];
                EXPECT_TRUE(new_colour != 1 && new_colour >= 0 && new_colour < colours) << c.recoloured;
                if (colours == 2) {
                    EXPECT_EQ(new_colour, 0);
                }
            }
        }
    }
    // No conflict: nothing changes and no draw is made.
    reset_all();
    azar_sembrado = 1;
    derived_graph(4, {{0, 3}, {1, 2}});
    int8_t proper_colouring[4] = {0, 0, 1, 1};
    copia(vectorp, proper_colouring);
    const uint32_t before = estado_azar;
    generacoloracion(1);
    EXPECT_EQ(std::vector<int8_t>(vectorp, vectorp + 4), std::vector<int8_t>(proper_colouring, proper_colouring + 4));
    EXPECT_EQ(estado_azar, before);
}

TEST_F(Annealing, ProgressSegmentsFillTheTrackInBlue) {
    struct Case {
        int16_t inc;
        int left_x, right_x;
    };
    const Case cases[] = {{1, 200, 225}, {2, 225, 250}, {3, 250, 275}, {4, 275, 300}, {5, 300, 325},
                          {6, 325, 350}, {7, 350, 375}, {8, 375, 400}, {9, 400, 415}, {10, 415, 430}};
    for (const Case& c : cases) {
        reset_all();
        barra(c.inc);
        for (int y : {150, 160, 170}) {
            EXPECT_EQ(px(c.left_x, y), 1) << c.inc;
            EXPECT_EQ(px(c.right_x, y), 1) << c.inc;
            EXPECT_EQ(px(c.left_x - 1, y), 0) << c.inc;
            EXPECT_EQ(px(c.right_x + 1, y), 0) << c.inc;
        }
        EXPECT_EQ(px(c.left_x, 149), 0);
        EXPECT_EQ(px(c.right_x, 171), 0);
    }
    reset_all();
    barra(0);
    barra(11);
    for (int x = 190; x <= 440; x++) EXPECT_EQ(px(x, 160), 0) << x;
}

TEST_F(Annealing, FewerThanTwoColoursFailAtOnce) {
    derived_graph(3, {{0, 1}});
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
    derived_graph(5, {});
    T = 0.7f;
    EXPECT_EQ(SimulatedAnneling(3), 1);
    EXPECT_EQ(T, static_cast<float>(static_cast<long double>(0.7f) - static_cast<long double>(0.05)));
    EXPECT_EQ(k, 0.0f);
    EXPECT_EQ(std::vector<int8_t>(vectorexito, vectorexito + 5), std::vector<int8_t>(vectorp, vectorp + 5));
}

// A proper colouring found in the last step of a run survives the restart that replaces it.
TEST_F(Annealing, ProperColouringIsKeptAcrossTheRestart) {
    derived_graph(5, {});
    azar_sembrado = 1;
    estado_azar = 777;
    Colores = 4;
    std::vector<int8_t> first_draws, second_draws;
    for (int v = 0; v < 5; v++) first_draws.push_back(static_cast<int8_t>(random(4)));
    for (int v = 0; v < 5; v++) second_draws.push_back(static_cast<int8_t>(random(4)));
    estado_azar = 777;
    T = 0.44999987f;
    EXPECT_EQ(SimulatedAnneling(4), 1);
    EXPECT_EQ(T, 1.0f);
    EXPECT_EQ(k, 0.0f);
    EXPECT_EQ(std::vector<int8_t>(vectorexito, vectorexito + 5), first_draws);
    EXPECT_EQ(std::vector<int8_t>(vectorp, vectorp + 5), second_draws);
}

// A segment every 5000 restarts; the attempt fails at the restart that finds k at 50000, with
// the draws of the cell-by-cell reading.
TEST_F(Annealing, FailedAttemptFillsASegmentPer5000RestartsAndResets) {
    struct Case {
        float k;
        int segments;
    };
    const int centres_x[] = {212, 237, 262, 287, 312, 337, 362, 387, 407, 422};
    for (const Case& c : {Case{0, 10}, Case{45001, 1}, Case{45002, 0}}) {
        // The whole attempt read cell by cell first, for the draws it makes.
        reset_all();
        derived_graph(3, {{0, 1}, {1, 2}, {0, 2}});
        azar_sembrado = 1;
        estado_azar = 4321;
        k = c.k;
        EXPECT_EQ(annealing_by_cell(2), 0);
        const uint32_t after_by_cell = estado_azar;
        const std::vector<int8_t> by_cell(vectorp, vectorp + 3);

        reset_all();
        derived_graph(3, {{0, 1}, {1, 2}, {0, 2}});
        azar_sembrado = 1;
        estado_azar = 4321;
        k = c.k;
        EXPECT_EQ(SimulatedAnneling(2), 0);
        EXPECT_EQ(estado_azar, after_by_cell) << c.k;
        EXPECT_EQ(std::vector<int8_t>(vectorp, vectorp + 3), by_cell) << c.k;
        for (int s = 0; s < 10; s++)
            EXPECT_EQ(px(centres_x[s], 160), s < c.segments ? 1 : 0) << c.k << ": segment " << s + 1;
        EXPECT_EQ(k, 0.0f);
        EXPECT_EQ(T, 1.0f);
    }
}

// With one seed per run the restarts are independent tries: 4-colourable graphs that need
// hundreds of restarts are coloured.
TEST_F(Annealing, RestartsAreIndependentTries) {
    Lcg rng{42};
    for (int pass = 0; pass < 5; pass++) {
        reset_all();
        EdgeList edges;
        for (int p = 0; p < 20; p++)
            for (int q = p + 1; q < 20; q++)
                if (p % 4 != q % 4 && rng(100) < 45) edges.push_back({p, q});
        derived_graph(20, edges);
        ASSERT_EQ(SimulatedAnneling(4), 1) << pass;
        EXPECT_EQ(Costo(matriz_adyacencia, vectorexito), 0);
        for (int v = 0; v < 20; v++) EXPECT_TRUE(vectorexito[v] >= 0 && vectorexito[v] < 4);
    }
}

namespace {

// A matrix with every kind of cell: edges above the diagonal at a random density, fewer cells at
// 1 on and below it, a few values other than 0 and 1, all of it also past nnodos.
void scramble(Lcg& rng) {
    nnodos = static_cast<int8_t>(rng(MAXNODOS + 1));
    const uint32_t density = rng(101);
    const int8_t others[] = {2, -1, 127, -128};
    for (int y = 0; y < MAXNODOS; y++)
        for (int x = 0; x < MAXNODOS; x++) {
            const uint32_t r = rng(100);
            int8_t cell = 0;
            if (r < (y < x ? density : density / 8)) {
                cell = 1;
            } else if (r >= 97) {
                cell = others[rng(4)];
            }
            matriz_adyacencia[y][x] = cell;
        }
}

// Colours 0 ... colours - 1, or with colours 0 any byte at all.
void paint_randomly(Lcg& rng, int8_t* w, uint32_t colours) {
    for (int v = 0; v < MAXNODOS; v++) w[v] = static_cast<int8_t>(rng(colours > 0 ? colours : 256));
}

std::vector<int8_t> as_vector(const int8_t* w) { return std::vector<int8_t>(w, w + MAXNODOS); }

}  // namespace

TEST_F(Annealing, CountAndMovesAgreeWithTheCellByCellReading) {
    Lcg rng{11};
    int moves = 0;
    for (int pass = 0; pass < 400; pass++) {
        scramble(rng);
        int8_t w[MAXNODOS];
        paint_randomly(rng, w, pass % 4 == 0 ? 0 : 2 + rng(6));
        ASSERT_EQ(Costo(matriz_adyacencia, w), cost_by_cell(w)) << pass;

        // One repair move and one fresh colouring from the same state, each both ways: the same
        // vertex recoloured with the same draws, and the count of what they leave.
        Colores = static_cast<int16_t>(2 + rng(6));
        paint_randomly(rng, vectorp, static_cast<uint32_t>(Colores));
        azar_sembrado = 1;
        for (int16_t swit : {1, 0}) {
            const std::vector<int8_t> before = as_vector(vectorp);
            const uint32_t seed = rng(1u << 16);
            estado_azar = seed;
            swit ? repair_by_cell() : scatter_by_cell();
            const std::vector<int8_t> by_cell = as_vector(vectorp);
            const uint32_t after_by_cell = estado_azar;
            std::copy(before.begin(), before.end(), vectorp);
            estado_azar = seed;
            generacoloracion(swit);
            ASSERT_EQ(as_vector(vectorp), by_cell) << pass << " swit " << swit;
            ASSERT_EQ(estado_azar, after_by_cell) << pass << " swit " << swit;
            ASSERT_EQ(malas_vectorp, cost_by_cell(vectorp)) << pass << " swit " << swit;
            moves += swit && by_cell != before;
        }
    }
    EXPECT_GT(moves, 200);  // most cases hold a conflict to repair
}

// Whole attempts from the same state both ways, failing ones cut short by a restart count near
// the limit: the same answer, colourings, draws, temperature and count left.
TEST_F(Annealing, AttemptsAgreeWithTheCellByCellReading) {
    Lcg rng{12};
    int successes = 0, failures = 0;
    for (int pass = 0; pass < 90; pass++) {
        reset_all();
        int16_t colours = 2;
        if (pass % 6 == 0) {
            derived_graph(30, random_edges(rng, 30, 50));
        } else if (pass % 6 == 3 || pass % 6 == 5) {
            // A star: a run repairs one leaf of the centre's colour a step, so its colourings are
            // proper after every number of steps, the last of a run among them.
            colours = pass % 12 == 3 ? 2 : 3;
            EdgeList edges;
            for (int v = 1; v <= (colours == 2 ? 22 : 29); v++) edges.push_back({0, v});
            derived_graph(static_cast<int>(edges.size()) + 1, edges);
        } else {
            scramble(rng);
            colours = static_cast<int16_t>(2 + rng(4));
        }
        paint_randomly(rng, vectorp, 0);
        paint_randomly(rng, vectorexito, 0);
        // Mostly a temperature of a run from 1.0f, some others too, at or below 0.4 among them.
        if (pass % 3 == 1) {
            T = static_cast<float>(rng(1500)) / 1000.0f;
        } else {
            for (uint32_t steps = rng(12); steps > 0; steps--) Boltzmann(0, 0);
        }
        k = static_cast<float>(49800 + rng(200));
        estado_azar = rng(1u << 16);
        azar_sembrado = static_cast<int16_t>(rng(2));
        const std::vector<int8_t> p0 = as_vector(vectorp), e0 = as_vector(vectorexito);
        const float T0 = T, k0 = k;
        const uint32_t s0 = estado_azar;
        const int16_t a0 = azar_sembrado;

        const int16_t by_cell = annealing_by_cell(colours);
        const std::vector<int8_t> p1 = as_vector(vectorp), e1 = as_vector(vectorexito);
        const float T1 = T, k1 = k;
        const uint32_t s1 = estado_azar;

        std::copy(p0.begin(), p0.end(), vectorp);
        std::copy(e0.begin(), e0.end(), vectorexito);
        T = T0;
        k = k0;
        estado_azar = s0;
        azar_sembrado = a0;
        ASSERT_EQ(SimulatedAnneling(colours), by_cell) << pass;
        EXPECT_EQ(as_vector(vectorp), p1) << pass;
        EXPECT_EQ(as_vector(vectorexito), e1) << pass;
        EXPECT_EQ(estado_azar, s1) << pass;
        EXPECT_EQ(T, T1) << pass;
        EXPECT_EQ(k, k1) << pass;
        EXPECT_EQ(malas_vectorp, cost_by_cell(vectorp)) << pass;
        (by_cell ? successes : failures)++;
    }
    EXPECT_GT(successes, 10);
    EXPECT_GT(failures, 10);
}
