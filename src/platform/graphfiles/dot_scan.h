// SPDX-License-Identifier: MIT
// What a DOT file may cost, bounded before cgraph reads it: one pass over its words, with no
// library of its own, so every build that reads DOT bounds it alike.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// The text cgraph is given: the file's one graph, within what a graph of 30 vertices with a
// drawing tool's attributes needs (nesting, subgraphs, the edges its statements make, distinct
// names, the length of a word), with what DOT discards blanked: comments, and preprocessor
// lines (`# 5 "x.dot"`), which would make cgraph's line numbers another file's. Throws
// GraphError "NAME:LINE: reason" for a file past a bound or with text after the graph.
std::string scan_dot(std::string_view text, const std::string& name);

}  // namespace platform
