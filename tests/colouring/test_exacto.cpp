// SPDX-License-Identifier: MIT
// The exact colouring: known chromatic numbers, the colouring written back, the node budget, the
// line beside the prompt, "Colorea" with and without it, and hard graphs: proved, checked against
// subset partitions, and coloured as they always were.
#include <array>
#include <bit>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "colouring/colouring.h"
#include "common/fixture.h"
#include "common/graphs.h"
#include "platform/graphics.h"
#include "shell/screen.h"

namespace {

// u0 v0 u1 v1 ...: u_i joined to every v_j with j != i. Two colours, but first fit in index
// order needs n.
EdgeList crown(int n) {
    EdgeList a;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            if (i != j) a.push_back({2 * i, 2 * j + 1});
    return a;
}

// First fit in index order, the bound handed to the exact search.
std::array<int16_t, MAXNODOS> first_fit(int n) {
    std::array<int16_t, MAXNODOS> vertex_colours{};
    for (int v = 0; v < n; v++) {
        std::set<int> seen;
        for (int u = 0; u < v; u++)
            if (matriz_adyacencia[u][v] == 1) seen.insert(vertex_colours[static_cast<size_t>(u)]);
        int c = 1;
        while (seen.count(c)) c++;
        vertex_colours[static_cast<size_t>(v)] = static_cast<int16_t>(c);
    }
    return vertex_colours;
}

// Every vertex in a colour of its own: the weakest bound a search can be handed.
std::array<int16_t, MAXNODOS> each_its_own(int n) {
    std::array<int16_t, MAXNODOS> vertex_colours{};
    for (int v = 0; v < n; v++) vertex_colours[static_cast<size_t>(v)] = static_cast<int16_t>(v + 1);
    return vertex_colours;
}

// Proper, and using exactly the colours 1 ... colours.
void expect_exact(const std::array<int16_t, MAXNODOS>& vertex_colours, int n, const EdgeList& edges, int colours,
                  const std::string& label) {
    std::set<int> used;
    for (int v = 0; v < n; v++) used.insert(vertex_colours[static_cast<size_t>(v)]);
    std::set<int> expected_colours;
    for (int c = 1; c <= colours; c++) expected_colours.insert(c);
    EXPECT_EQ(used, expected_colours) << label;
    for (auto [a, b] : edges)
        EXPECT_NE(vertex_colours[static_cast<size_t>(a)], vertex_colours[static_cast<size_t>(b)])
            << label << ": edge " << a << "-" << b;
}

// The k-subsets of 0 ... n - 1 in the order of their bits, joined when disjoint.
EdgeList kneser(int n, int k) {
    std::vector<uint32_t> subsets;
    for (uint32_t m = 0; m < (1u << n); m++)
        if (std::popcount(m) == k) subsets.push_back(m);
    EdgeList a;
    for (size_t p = 0; p < subsets.size(); p++)
        for (size_t q = p + 1; q < subsets.size(); q++)
            if ((subsets[p] & subsets[q]) == 0) a.push_back({static_cast<int>(p), static_cast<int>(q)});
    return a;
}

// Whether a graph splits into k independent sets, by dynamic programming over the sets of
// vertices left: the lowest vertex left goes with an independent set of them that nothing more of
// them can join, and each set left is decided once; none splits when k independent sets of the
// graph's largest size cannot hold it. It shares nothing with the search it checks.
class Partitions {
public:
    Partitions(int n, const EdgeList& edges) : n_(n), adjacent_(static_cast<size_t>(n)) {
        for (auto [a, b] : edges) {
            adjacent_[static_cast<size_t>(a)] |= 1u << b;
            adjacent_[static_cast<size_t>(b)] |= 1u << a;
        }
        largest_ = largest((1u << n_) - 1);
    }
    bool into(int k) { return split((1u << n_) - 1, k); }

private:
    bool split(uint32_t left, int k) {
        if (left == 0) return true;
        if (std::popcount(left) > k * largest_) return false;
        const uint64_t key = static_cast<uint64_t>(left) << 6 | static_cast<uint64_t>(k);
        if (auto known = decided_.find(key); known != decided_.end()) return known->second;
        const int v = std::countr_zero(left);
        const bool can = grow(left, 1u << v, left & ~adjacent_[static_cast<size_t>(v)] & ~(1u << v), k);
        decided_[key] = can;
        return can;
    }
    // Every independent set of left that holds taken and may add candidates; those that nothing
    // more of left can join go on to the rest.
    bool grow(uint32_t left, uint32_t taken, uint32_t candidates, int k) {
        if (candidates == 0) {
            for (uint32_t r = left & ~taken; r != 0; r &= r - 1)
                if ((adjacent_[static_cast<size_t>(std::countr_zero(r))] & taken) == 0) return false;
            return split(left & ~taken, k - 1);
        }
        const int u = std::countr_zero(candidates);
        return grow(left, taken | 1u << u, candidates & ~adjacent_[static_cast<size_t>(u)] & ~(1u << u), k) ||
               grow(left, taken, candidates & ~(1u << u), k);
    }
    // The most vertices of left that no edge joins: with its lowest vertex or without.
    int largest(uint32_t left) const {
        if (left == 0) return 0;
        const int v = std::countr_zero(left);
        const int with = 1 + largest(left & ~adjacent_[static_cast<size_t>(v)] & ~(1u << v));
        const int without = largest(left & ~(1u << v));
        return with > without ? with : without;
    }
    int n_;
    int largest_;
    std::vector<uint32_t> adjacent_;
    std::unordered_map<uint64_t, bool> decided_;
};

}  // namespace

using Exact = Rediruv;

TEST_F(Exact, KnownChromaticNumbersWithAColouringInExactlyThatMany) {
    struct Case {
        const char* name;
        int n;
        EdgeList edges;
        int chi;
    };
    const EdgeList c5 = cycle(5);
    const EdgeList grotzsch = mycielski(5, c5);
    EdgeList two_pieces = complete_graph(4);  // K4 and, apart, an odd cycle
    for (auto a : cycle(7, 4)) two_pieces.push_back(a);
    const Case cases[] = {
        {"no vertices", 0, {}, 0},
        {"one vertex", 1, {}, 1},
        {"isolated vertices", 5, {}, 1},
        {"one edge", 2, {{0, 1}}, 2},
        {"C5", 5, c5, 3},
        {"C6", 6, cycle(6), 2},
        {"C7", 7, cycle(7), 3},
        {"wheel of 5", 6, wheel(6), 4},
        {"wheel of 6", 7, wheel(7), 3},
        {"K2,5", 7, complete_bipartite(2, 5), 2},
        {"K3,3", 6, complete_bipartite(3, 3), 2},
        {"K5", 5, complete_graph(5), 5},
        {"K11", 11, complete_graph(11), 11},
        {"K30", 30, complete_graph(30), 30},
        {"Petersen", 10, petersen(), 3},
        {"Grotzsch", 11, grotzsch, 4},
        {"Mycielski of Grotzsch", 23, mycielski(11, grotzsch), 5},
        {"Frucht", 12, frucht(), 3},
        {"crown of 5 (first fit takes 5)", 10, crown(5), 2},
        {"crown of 15 (first fit takes 15)", 30, crown(15), 2},
        {"K4 beside C7", 11, two_pieces, 4},
    };
    for (const Case& c : cases) {
        reset_all();
        derived_graph(c.n, c.edges);
        std::array<int16_t, MAXNODOS> vertex_colours = first_fit(c.n);
        EXPECT_EQ(Cromatico(vertex_colours.data()), c.chi) << c.name;
        EXPECT_EQ(cromatico, c.chi) << c.name;
        EXPECT_EQ(cromatico_cierto, 1) << c.name;
        expect_exact(vertex_colours, c.n, c.edges, c.chi, c.name);
        muestra_cromatico();
        EXPECT_TRUE(shows_text(30, 340, "Cromatico: " + std::to_string(c.chi), 1)) << c.name;
    }
}

TEST_F(Exact, BoundIsKeptWhenOptimalAndReplacedWhenNotProper) {
    // A path in colours 3 and 1: already two colours, so the picture stays as it is.
    derived_graph(3, {{0, 1}, {1, 2}});
    std::array<int16_t, MAXNODOS> vertex_colours{3, 1, 3};
    EXPECT_EQ(Cromatico(vertex_colours.data()), 2);
    EXPECT_EQ(vertex_colours[0], 3);
    EXPECT_EQ(vertex_colours[1], 1);
    EXPECT_EQ(vertex_colours[2], 3);

    // Equal ends of an edge, or a colour out of range, bound nothing.
    const EdgeList triangle = {{0, 1}, {1, 2}, {0, 2}};
    for (std::array<int16_t, MAXNODOS> improper :
         {std::array<int16_t, MAXNODOS>{1, 1, 2}, std::array<int16_t, MAXNODOS>{1, 2, 0},
          std::array<int16_t, MAXNODOS>{1, 2, 31}}) {
        reset_all();
        derived_graph(3, triangle);
        EXPECT_EQ(Cromatico(improper.data()), 3);
        expect_exact(improper, 3, triangle, 3, "triangle from an improper colouring");
    }
}

TEST_F(Exact, NodeBudgetStopsWithTheBestColouringFound) {
    // The Mycielski graph of 23 vertices: DSATUR finds five colours before any node, but proving
    // that four do not suffice takes a few hundred.
    const EdgeList c5 = cycle(5);
    const EdgeList m5 = mycielski(11, mycielski(5, c5));
    derived_graph(23, m5);
    std::array<int16_t, MAXNODOS> vertex_colours = each_its_own(23);
    limite_nodos = 200;
    EXPECT_EQ(Cromatico(vertex_colours.data()), 5);
    EXPECT_EQ(cromatico_cierto, 0);
    EXPECT_EQ(nodos_exacto, 200);  // the budget's nodes, not the one that would pass it
    expect_exact(vertex_colours, 23, m5, 5, "M5 cut off");
    // With no node to spend, a colouring in five is kept as it is, and the count is a bound.
    const std::array<int16_t, MAXNODOS> before = vertex_colours;
    limite_nodos = 0;
    EXPECT_EQ(Cromatico(vertex_colours.data()), 5);
    EXPECT_EQ(cromatico_cierto, 0);
    EXPECT_EQ(vertex_colours, before);
    muestra_cromatico();
    EXPECT_TRUE(shows_text(30, 340, "Cromatico: <= 5", 1));
    // With room to finish, the proof; the same nodes each time, whatever the clock says.
    limite_nodos = LIMITE_NODOS;
    int32_t nodes[2];
    for (int pass = 0; pass < 2; pass++) {
        vertex_colours = each_its_own(23);
        EXPECT_EQ(Cromatico(vertex_colours.data()), 5);
        EXPECT_EQ(cromatico_cierto, 1);
        nodes[pass] = nodos_exacto;
    }
    EXPECT_GT(nodes[0], 200);
    EXPECT_EQ(nodes[0], nodes[1]);
}

// The circulant whose eight colours the branch and bound alone took 1.78 million nodes to find:
// the tabu search finds them after the first thousand, and no proof is needed, 30 vertices
// over the largest independent set being 8. Its moves are its own: the program's generator is
// left as it was, and the run is the same each time.
TEST_F(Exact, TabuSearchFindsTheColouringsTheBranchAndBoundIsSlowToReach) {
    const EdgeList edges = circulant(30, {2, 5, 7, 8, 10, 12});
    derived_graph(30, edges);
    estado_azar = 12345;
    std::array<int16_t, MAXNODOS> first{};
    for (int pass = 0; pass < 2; pass++) {
        std::array<int16_t, MAXNODOS> vertex_colours = each_its_own(30);
        EXPECT_EQ(Cromatico(vertex_colours.data()), 8);
        EXPECT_EQ(cromatico_cierto, 1);
        EXPECT_LT(nodos_exacto, 2000);
        expect_exact(vertex_colours, 30, edges, 8, "C30 at 2 5 7 8 10 12");
        if (pass == 0) first = vertex_colours;
        EXPECT_EQ(vertex_colours, first);
    }
    EXPECT_EQ(estado_azar, 12345u);
    // The budget bounds the branching alone: with no node to spend, the tabu search still ends
    // in eight colours, and their count proves them.
    limite_nodos = 0;
    std::array<int16_t, MAXNODOS> vertex_colours = each_its_own(30);
    EXPECT_EQ(Cromatico(vertex_colours.data()), 8);
    EXPECT_EQ(cromatico_cierto, 1);
    EXPECT_EQ(nodos_exacto, 0);
    expect_exact(vertex_colours, 30, edges, 8, "C30 at 2 5 7 8 10 12, no nodes");
}

TEST_F(Exact, WidestLineStopsShortOfThePrompt) {
    pintaAT(1, 27, 639, 348);
    setcolor(0);
    outtextxy(220, 340, "Presione Borrar o Salir ");
    cromatico = 30;
    cromatico_cierto = 0;
    muestra_cromatico();
    EXPECT_TRUE(shows_text(30, 340, "Cromatico: <= 30", 1));
    EXPECT_TRUE(shows_text(220, 340, "Presione Borrar o Salir ", 0));
    // Nothing but the two texts in the bottom row: white between them.
    for (int x = 30 + 16 * 8; x < 220; x++)
        for (int y = 340; y < 348; y++) ASSERT_EQ(px(x, y), 15) << x << "," << y;
}

// "Colorea" with the option: the search's message box and counts as without it, then the
// picture in the chromatic number.
TEST_F(Exact, ColoreaRepaintsBelowTheSearchAndKeepsItsCounts) {
    // K4 on indices 1 ... 4 with two more: the search ends at 6 colours.
    const EdgeList edges = {{0, 3}, {0, 5}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}};
    drawing(6, edges);
    activa_DP();
    ASSERT_EQ(Colores, 6);
    const platform::Framebuffer without_option = platform::screen();

    reset_all();
    exacto = 1;
    drawing(6, edges);
    activa_DP();
    EXPECT_EQ(Colores, 6);
    EXPECT_EQ(cromatico, 4);
    EXPECT_EQ(cromatico_cierto, 1);
    std::array<int16_t, MAXNODOS> vertex_colours{};
    const std::vector<int> records = record_colours();
    for (int v = 0; v < 6; v++)
        vertex_colours[static_cast<size_t>(v)] = static_cast<int16_t>(records[static_cast<size_t>(v)]);
    expect_exact(vertex_colours, 6, edges, 4, "records");
    for (int v = 0; v < 6; v++)
        EXPECT_EQ(px(vertex_centre(v).first - 14, vertex_centre(v).second), vertex_colours[static_cast<size_t>(v)])
            << "disc " << v;
    // Outside the work area the screen is the one without the option: status line and all.
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            if (y < 27 || y > 348) {
                ASSERT_EQ(px(x, y), without_option.at(x, y)) << x << "," << y;
            }

    // "Refresh" redraws the records: the optimal colouring again.
    pintaAT(1, 27, 639, 348);
    pop1();
    pop();
    for (int v = 0; v < 6; v++)
        EXPECT_EQ(px(vertex_centre(v).first - 14, vertex_centre(v).second), vertex_colours[static_cast<size_t>(v)])
            << "disc " << v;
}

TEST_F(Exact, ColoreaKeepsAPictureAlreadyInTheChromaticNumber) {
    struct Case {
        const char* name;
        int n;
        EdgeList edges;
    };
    const Case cases[] = {{"Petersen", 10, petersen()}, {"C7", 7, cycle(7)}, {"K5", 5, complete_graph(5)}};
    for (const Case& c : cases) {
        reset_all();
        drawing(c.n, c.edges);
        activa_DP();
        const int16_t count = Colores;
        const platform::Framebuffer without_option = platform::screen();

        reset_all();
        exacto = 1;
        drawing(c.n, c.edges);
        activa_DP();
        ASSERT_EQ(cromatico, count) << c.name;
        EXPECT_TRUE(std::memcmp(without_option.pixels.data(), platform::screen().pixels.data(),
                                without_option.pixels.size()) == 0)
            << c.name;
    }
}

// Circulants whose search once ran out of nodes and ended on "Cromatico: <= N", and two whose
// count no bound reaches, so that the search itself rules out one colour fewer: each proved, and
// the count checked against the subset partitions.
TEST_F(Exact, HardCirculantsAreProved) {
    struct Case {
        int n;
        std::vector<int> distances;
        int chi;
    };
    const Case cases[] = {
        // Out of nodes before.
        {25, {1, 4, 5, 6, 9, 10, 11}, 13},
        {27, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 14},
        {28, {1, 2, 3, 4, 5, 6, 14}, 10},
        {29, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 15},
        {30, {1, 2, 8, 9, 10, 11, 12}, 10},
        {30, {2, 4, 6, 9, 11, 13, 15}, 10},
        {30, {1, 2, 3, 12, 13, 14, 15}, 10},
        {30, {1, 4, 5, 6, 9, 10, 11, 14, 15}, 15},
        // One colour more than n / alfa.
        {25, {1, 4, 5, 6, 9, 11}, 8},
        {30, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 13, 15}, 12},
    };
    for (const Case& c : cases) {
        reset_all();
        const EdgeList edges = circulant(c.n, c.distances);
        derived_graph(c.n, edges);
        const std::string label = "C" + std::to_string(c.n) + " at " + ::testing::PrintToString(c.distances);
        std::array<int16_t, MAXNODOS> vertex_colours = each_its_own(c.n);
        EXPECT_EQ(Cromatico(vertex_colours.data()), c.chi) << label;
        EXPECT_EQ(cromatico_cierto, 1) << label;
        expect_exact(vertex_colours, c.n, edges, c.chi, label);
        Partitions partitions(c.n, edges);
        EXPECT_TRUE(partitions.into(c.chi)) << label;
        EXPECT_FALSE(partitions.into(c.chi - 1)) << label;
    }
}

// Graphs whose search runs long, and the colourings they are painted in: the bounds cut only
// branches with no colouring in them, so that a change to them leaves these as they are.
TEST_F(Exact, LongSearchesFindTheColouringsTheyAreKnownFor) {
    struct Case {
        const char* name;
        int n;
        EdgeList edges;
        std::vector<int> colours;
    };
    const EdgeList c5 = cycle(5);
    const Case cases[] = {
        {"C30 at 2 5 7 8 10 12 (eight colours hard to find)",
         30,
         circulant(30, {2, 5, 7, 8, 10, 12}),
         {1, 2, 3, 4, 5, 3, 6, 5, 3, 6, 7, 1, 2, 7, 4, 2, 8, 1, 4, 8, 5, 3, 6, 5, 7, 6, 1, 7, 2, 4}},
        {"C25 at 1 4 5 6 9 11 (seven colours hard to rule out)",
         25,
         circulant(25, {1, 4, 5, 6, 9, 11}),
         {1, 2, 1, 2, 3, 4, 5, 4, 6, 7, 1, 2, 1, 2, 5, 4, 5, 4, 8, 7, 8, 6, 3, 6, 5}},
        {"queens on 5 x 6", 30, queen(5, 6), {4, 7, 5, 1, 2, 3, 1, 2, 3, 4, 6, 5, 6, 5, 1,
                                              2, 3, 4, 2, 3, 4, 6, 5, 1, 5, 1, 2, 3, 7, 6}},
        {"Kneser 8, 2", 28, kneser(8, 2), {1, 1, 5, 1, 2, 2, 1, 3, 3, 2, 1, 6, 5, 2,
                                           3, 1, 4, 5, 2, 3, 6, 1, 4, 5, 2, 3, 6, 4}},
        {"Mycielski of Grotzsch", 23, mycielski(11, mycielski(5, c5)), {4, 2, 3, 1, 2, 1, 1, 3, 1, 3, 2, 4,
                                                                        2, 3, 4, 2, 3, 5, 3, 4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        reset_all();
        derived_graph(c.n, c.edges);
        std::array<int16_t, MAXNODOS> vertex_colours = each_its_own(c.n);
        Cromatico(vertex_colours.data());
        EXPECT_EQ(cromatico_cierto, 1) << c.name;
        EXPECT_EQ(std::vector<int>(vertex_colours.begin(), vertex_colours.begin() + c.n), c.colours) << c.name;
    }
}
