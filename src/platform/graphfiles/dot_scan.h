// SPDX-License-Identifier: MIT
// What a DOT file may cost, bounded before cgraph reads it: one pass over its words, with no
// library of its own, so every build that reads DOT bounds it alike.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class DotKind { End, Atom, Quoted, Graph, Digraph, Strict, Node, Edge, Subgraph, EdgeOp, Mark, Comment };

// One token as cgraph's lexer cuts it: a name or number (Atom), a "…" or <…> string (Quoted,
// its value as cgraph keeps it), a keyword, an edge operator of the graph's kind (the other
// kind is the Mark '-', as cgraph has it), any other byte (Mark), or a comment or preprocessor
// line (Comment), which cgraph skips.
struct DotToken {
    DotKind kind = DotKind::End;
    std::string text;  // the value of an Atom or a Quoted, else the bytes taken
    size_t begin = 0;  // where the token's bytes start in the text
    size_t end = 0;    // and end
    int line = 1;      // the line it starts on
};

// cgraph's lexer over a text: a string left open and '@' (cgraph's own end of input) end it.
class DotLexer {
public:
    explicit DotLexer(std::string_view text) : text_(text) {}
    DotToken next();
    int line() const { return line_; }

private:
    DotToken token(DotKind kind, size_t begin, size_t end, std::string text);
    DotToken number_or_mark();
    DotToken quoted();
    DotToken html();

    std::string_view text_;
    size_t at_ = 0;
    int line_ = 1;
    DotKind graph_kind_ = DotKind::End;  // the first of graph and digraph, which picks the edge operator
};

// The text cgraph is given: the file's one graph, within what a graph of 30 vertices with a
// drawing tool's attributes needs (nesting, subgraphs, the edges its statements make, distinct
// names, the length of a word), with what DOT discards blanked: comments, and preprocessor
// lines (`# 5 "x.dot"`), which would make cgraph's line numbers another file's. Throws
// GraphError "NAME:LINE: reason" for a file past a bound or with text after the graph.
std::string scan_dot(std::string_view text, const std::string& name);

}  // namespace platform
