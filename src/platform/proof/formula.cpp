// SPDX-License-Identifier: MIT
// The colouring formula's text: comments, the header, then the clauses in the order formula.h says.
#include "platform/proof/formula.h"

#include <algorithm>
#include <string>

namespace platform::proof {

namespace {

// Turns a graph held as rows of bits into DIMACS text that can be satisfied exactly when the graph
// has a colouring in the given number of colours. The graph is checked before anything is written,
// because the bit test indexes and shifts with no bounds check of its own. Edges are counted ahead
// of the clauses, since the header must state how many clauses follow.
bool joined(const Colouring& g, int u, int v) { return ((g.rows[static_cast<size_t>(u)] >> v) & 1u) != 0; }

// Rows of a graph: no loop, each edge in both its ends' rows, no vertex past the last.
void check_graph(const Colouring& g) {
    if (g.vertices < 1 || g.vertices > 32) throw FormulaError("a graph of 1 to 32 vertices is needed");
    if (g.rows.size() < static_cast<size_t>(g.vertices)) throw FormulaError("a row is needed for every vertex");
    if (!g.at.empty() && g.at.size() != static_cast<size_t>(g.vertices))
        throw FormulaError("a place is needed for every vertex, or none");
    if (g.colours < 1) throw FormulaError("at least one colour is needed");
    // Shifting a 32-bit value by 32 is undefined, so a graph of 32 vertices gets the full mask
    // directly; 5 vertices give 31, the low five bits.
    const uint32_t all = g.vertices == 32 ? ~0u : (1u << g.vertices) - 1;
    for (int v = 0; v < g.vertices; ++v) {
        const uint32_t row = g.rows[static_cast<size_t>(v)];
        if ((row & ~all) != 0 || joined(g, v, v)) throw FormulaError("a row joins a vertex the graph does not have");
        for (int u = 0; u < g.vertices; ++u)
            if (joined(g, v, u) != joined(g, u, v)) throw FormulaError("an edge is in one of its ends' rows only");
    }
    for (size_t i = 0; i < g.clique.size(); ++i) {
        const int a = g.clique[i];
        if (a < 0 || a >= g.vertices) throw FormulaError("the clique names a vertex the graph does not have");
        // A vertex listed twice is refused here as well, since the loop above leaves no row with
        // its own bit set.
        for (size_t j = 0; j < i; ++j)
            if (!joined(g, a, g.clique[j])) throw FormulaError("the clique's vertices are not all joined");
    }
}

void clause(std::string& out, std::initializer_list<long> literals) {
    for (const long l : literals) out += std::to_string(l) + ' ';
    out += "0\n";
}

}  // namespace

std::string colouring_formula(const Colouring& g) {
    check_graph(g);
    const long n = g.vertices, k = g.colours;
    // With k = 3, vertex 2 in colour 1 is (2 - 1) * 3 + 1 = 4. The numbers run from 1 to n * k
    // without gaps and never reach 0, which ends a clause.
    const auto var = [k](long v, long c) { return (v - 1) * k + c; };  // v, c from 1
    long edges = 0;
    for (int u = 0; u < g.vertices; ++u)
        for (int v = u + 1; v < g.vertices; ++v) edges += joined(g, u, v);
    // A colour past k would land on the next vertex's variables: with k = 3, var(1, 4) is 4,
    // vertex 2's first.
    const size_t fixed = std::min(g.clique.size(), static_cast<size_t>(g.colours));

    std::string out;
    out += "c " + std::string(g.drawing) + ": " + std::to_string(n) + " vertices, " + std::to_string(edges) +
           " edges; vertex v is the screen's number v\n";
    out += "c the graph has a colouring in K = " + std::to_string(k) + " colours (unsatisfiable: it needs " +
           std::to_string(k + 1) + ")\n";
    out += "c variable (v - 1) * " + std::to_string(k) + " + c: vertex v has colour c, v = 1 ... " + std::to_string(n) +
           ", c = 1 ... " + std::to_string(k) + "\n";
    out += "c a clause per vertex, some colour; per edge and colour, not both ends\n";
    for (size_t v = 0; v < g.at.size(); ++v)
        out += "c vertex " + std::to_string(v + 1) + " at (" + std::to_string(g.at[v][0]) + ", " +
               std::to_string(g.at[v][1]) + ")\n";
    if (fixed > 0) {
        out += "c a clique fixed (any colouring can be renamed so):";
        for (size_t i = 0; i < fixed; ++i)
            out += " vertex " + std::to_string(g.clique[i] + 1) + " colour " + std::to_string(i + 1) +
                   (i + 1 < fixed ? "," : "");
        out += "\n";
    }
    // The second number must match the clauses written below. A triangle with k = 2 and all three
    // vertices in the clique has 6 variables and 3 + 3 * 2 + 2 = 11 clauses.
    out += "p cnf " + std::to_string(n * k) + " " + std::to_string(n + edges * k + static_cast<long>(fixed)) + "\n";
    // No clause stops a vertex from having two colours: either one, kept alone, still satisfies
    // its edges.
    for (long v = 1; v <= n; ++v) {
        for (long c = 1; c <= k; ++c) out += std::to_string(var(v, c)) + ' ';
        out += "0\n";
    }
    for (int u = 0; u < g.vertices; ++u)
        for (int v = u + 1; v < g.vertices; ++v)
            if (joined(g, u, v))
                for (long c = 1; c <= k; ++c) clause(out, {-var(u + 1, c), -var(v + 1, c)});
    for (size_t i = 0; i < fixed; ++i) clause(out, {var(g.clique[i] + 1, static_cast<long>(i) + 1)});
    return out;
}

}  // namespace platform::proof
