// SPDX-License-Identifier: MIT
// The formula that says a graph has a colouring in K colours, in DIMACS CNF, numbered so that a
// reader can follow it: what a proof of the chromatic number refutes at K = N - 1.
#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::proof {

// A graph and the colour count asked of it.
struct Colouring {
    int vertices = 0;            // 1 ... 32
    std::vector<uint32_t> rows;  // bit u of rows[v]: u and v joined (vertex indices from 0)
    int colours = 0;             // K, at least 1
    std::vector<int> clique;     // vertex indices of a clique; its first K are fixed colours 1, 2, ...
    std::string_view drawing;    // what the comments call the graph: "rediruv 0.1.0, the graph of the last ..."
    // Where each vertex stands on the screen, (x, y), to tell the drawing it is of; may be empty.
    std::vector<std::array<int, 2>> at;
};

// A graph the formula cannot be made of: what() says why in one line.
struct FormulaError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Variable (v - 1) * K + c: vertex v (1 ... n) has colour c (1 ... K). One clause per vertex, in
// vertex order, "some colour"; then, edge by edge (u < v, in order) and colour by colour, "not
// both ends"; then a unit clause per fixed vertex of the clique. Comment lines first say what
// it is, and where each vertex stands. Throws FormulaError for rows that are not a graph's or a clique that is not one.
std::string colouring_formula(const Colouring& graph);

}  // namespace platform::proof
