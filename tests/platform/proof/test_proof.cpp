// SPDX-License-Identifier: MIT
// The colouring formula and CaDiCaL's refutation of it, held to the tests' own DRAT checker; and
// the checker held to proofs that must not pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/drat_checker.h"
#include "platform/proof/formula.h"
#include "platform/proof/refutation.h"

namespace {

using platform::proof::Colouring;
using platform::proof::colouring_formula;
using platform::proof::refute;

// The n-cycle, asked for in the given colours, vertices 1 and 2 fixed unless told otherwise.
Colouring ring(int n, int colours, std::vector<int> clique = {0, 1}) {
    Colouring g{.vertices = n,
                .rows = std::vector<uint32_t>(static_cast<size_t>(n)),
                .colours = colours,
                .clique = std::move(clique),
                .drawing = "a cycle",
                .at = {}};
    for (int v = 0; v < n; ++v) g.rows[static_cast<size_t>(v)] = (1u << ((v + 1) % n)) | (1u << ((v + n - 1) % n));
    return g;
}

// The 5-cycle in 2 colours, in full: the numbering as the formula's comments give it.
TEST(ProofFormula, NumbersVertexAndColourAsItSays) {
    Colouring placed = ring(5, 2);
    placed.at = {{320, 60}, {500, 190}, {430, 400}, {210, 400}, {140, 190}};
    EXPECT_EQ(colouring_formula(placed),
              "c a cycle: 5 vertices, 5 edges; vertex v is the screen's number v\n"
              "c the graph has a colouring in K = 2 colours (unsatisfiable: it needs 3)\n"
              "c variable (v - 1) * 2 + c: vertex v has colour c, v = 1 ... 5, c = 1 ... 2\n"
              "c a clause per vertex, some colour; per edge and colour, not both ends\n"
              "c vertex 1 at (320, 60)\nc vertex 2 at (500, 190)\nc vertex 3 at (430, 400)\nc vertex 4 at (210, 400)\n"
              "c vertex 5 at (140, 190)\n"
              "c a clique fixed (any colouring can be renamed so): vertex 1 colour 1, vertex 2 colour 2\n"
              "p cnf 10 17\n"
              "1 2 0\n3 4 0\n5 6 0\n7 8 0\n9 10 0\n"
              "-1 -3 0\n-2 -4 0\n-1 -9 0\n-2 -10 0\n-3 -5 0\n-4 -6 0\n-5 -7 0\n-6 -8 0\n-7 -9 0\n-8 -10 0\n"
              "1 0\n4 0\n");
}

// Rows that are no graph's and a clique that is none are refused, not written as a formula whose
// refutation would prove nothing.
TEST(ProofFormula, RefusesWhatIsNoGraphOrNoClique) {
    Colouring one_way = ring(5, 2);
    one_way.rows[0] &= ~2u;
    Colouring loop = ring(5, 2);
    loop.rows[2] |= 4u;
    Colouring outside = ring(5, 2);
    outside.rows[4] |= 1u << 7;
    Colouring misplaced = ring(5, 2);
    misplaced.at = {{1, 1}};
    const Colouring cases[] = {one_way,    loop,       outside,   ring(5, 2, {0, 2}), ring(5, 2, {0, 9}),
                               ring(5, 0), ring(0, 2), misplaced, ring(5, 2, {})};
    for (size_t i = 0; i + 1 < std::size(cases); ++i)
        EXPECT_THROW(colouring_formula(cases[i]), platform::proof::FormulaError) << i;
    EXPECT_NO_THROW(colouring_formula(cases[std::size(cases) - 1]));
}

TEST(Refutation, ProvesWhatTheCheckerAccepts) {
    for (int n : {3, 5, 9, 15}) {
        for (const std::vector<int>& clique : {std::vector<int>{}, std::vector<int>{0, 1}}) {
            SCOPED_TRACE(std::to_string(n) + " vertices, " + std::to_string(clique.size()) + " fixed");
            const std::string cnf = colouring_formula(ring(n, 2, clique));
            const platform::proof::Refutation r = refute(cnf);
            ASSERT_TRUE(r.refuted) << r.why;
            const drat::Verdict verdict = drat::check(drat::parse_cnf(cnf), r.drat);
            EXPECT_TRUE(verdict.refutes) << verdict.why;
            EXPECT_EQ(refute(cnf).drat, r.drat);  // the same proof every time
        }
    }
}

TEST(Refutation, SaysWhyThereIsNone) {
    EXPECT_EQ(refute(colouring_formula(ring(6, 2))).why, "the formula is satisfiable");
    EXPECT_EQ(refute("p cnf 2 1\n1 3 0\n").why.rfind("the formula cannot be read: ", 0), 0u);
    // A proof bounded below what the 11-cycle's takes.
    const platform::proof::Refutation small = refute(colouring_formula(ring(11, 2, {})), 8);
    EXPECT_FALSE(small.refuted);
    EXPECT_EQ(small.drat, "");
    EXPECT_EQ(small.why, "the proof would pass 8 bytes");
    EXPECT_TRUE(refute(colouring_formula(ring(11, 2, {})), size_t{1} << 20).refuted);
}

// Proofs that must fail: each would pass a checker that accepted anything.
TEST(DratChecker, RefusesAWrongProof) {
    // Exactly one of x1 and x2: satisfiable.
    const drat::Cnf sat = drat::parse_cnf("p cnf 2 2\n1 2 0\n-1 -2 0\n");
    // Every assignment of x1, x2 excluded: unsatisfiable, though no unit propagates.
    const drat::Cnf unsat = drat::parse_cnf("p cnf 2 4\n1 2 0\n1 -2 0\n-1 2 0\n-1 -2 0\n");
    // Unsatisfiable by unit propagation alone, through x1.
    const drat::Cnf units = drat::parse_cnf("p cnf 2 3\n1 0\n-1 2 0\n-2 0\n");
    const struct {
        const drat::Cnf& formula;
        const char* proof;
        bool refutes;
        const char* why;
    } cases[] = {
        {unsat, "1 0\n0\n", true, ""},
        {unsat, "1 0\n", true, ""},
        {units, "", true, ""},
        {unsat, "", false, "the proof ends without a conflict"},
        {unsat, "0\n", false, "proof line 1: neither RUP nor RAT"},
        {sat, "0\n", false, "proof line 1: neither RUP nor RAT"},
        {sat, "-2 0\n0\n", false, "proof line 1: neither RUP nor RAT"},
        // A fresh variable is RAT (no clause holds its negation), but proves nothing.
        {sat, "3 0\n", false, "the proof ends without a conflict"},
        {sat, "3 0\n-3 0\n", false, "proof line 2: neither RUP nor RAT"},
        // Deletions count: what a deleted clause gave no longer follows.
        {unsat, "d 1 2 0\n1 0\n0\n", false, "proof line 2: neither RUP nor RAT"},
        {units, "d 1 0\n0\n", false, "proof line 2: neither RUP nor RAT"},
        {units, "d 1 0\n", false, "the proof ends without a conflict"},
        {unsat, "d 1 3 0\n1 0\n0\n", false, "proof line 1: deletes a clause that is not there"},
        {unsat, "1 x 0\n", false, "proof line 1: not a clause"},
    };
    // A real proof, of the 9-cycle in 2 colours, against the formula of the 10-cycle, which has
    // such a colouring.
    const std::string c9 = refute(colouring_formula(ring(9, 2))).drat;
    const drat::Verdict borrowed = drat::check(drat::parse_cnf(colouring_formula(ring(10, 2))), c9);
    EXPECT_FALSE(borrowed.refutes);
    EXPECT_NE(borrowed.why, "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proof);
        const drat::Verdict verdict = drat::check(c.formula, c.proof);
        EXPECT_EQ(verdict.refutes, c.refutes);
        EXPECT_EQ(verdict.why, c.why);
    }
}

}  // namespace
