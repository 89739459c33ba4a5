// SPDX-License-Identifier: MIT
// The DOT pre-scan: words as cgraph's lexer cuts them (names, numbers, quoted and HTML strings,
// comments, edge operators), and just enough of the grammar to tell a vertex's name from an
// attribute's and a subgraph operand from a vertex.
#include "platform/graphfiles/dot_scan.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_set>

#include "platform/base/printable.h"
#include "platform/graphfiles/graphfile.h"

namespace platform {

namespace {

// cgraph's parser keeps a stack a few entries deep per brace and gives up at 10,000 entries,
// and each edge joins the sets of every subgraph around it; clusters nest a few deep.
constexpr int kMaxDepth = 32;
// Each subgraph costs cgraph its own dictionaries; clusters of a real file are a few dozen.
constexpr int kMaxSubgraphs = 1000;
// A vertex to vertex edge statement makes one edge, a subgraph operand up to 30 times as many.
constexpr long kMaxEdges = 5000;
// Each attribute name widens the record of every object the graph already holds.
constexpr size_t kMaxAttributeNames = 200;
// A graph of 30 vertices and 435 edges with an xdot drawing's attributes has about 30,000.
constexpr long kMaxWords = 200000;
// cgraph grows a word a piece at a time; xdot's longest drawing strings are a few KiB.
constexpr size_t kMaxWordBytes = 65536;

bool keyword(std::string_view word, std::string_view key) {
    return word.size() == key.size() && std::equal(word.begin(), word.end(), key.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

bool name_start(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool name_char(unsigned char c) { return name_start(c) || std::isdigit(c); }
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }

}  // namespace

DotToken DotLexer::token(DotKind kind, size_t begin, size_t end, std::string text) {
    const int line = line_;
    line_ += static_cast<int>(std::count(text_.begin() + begin, text_.begin() + end, '\n'));
    at_ = end;
    return DotToken{kind, std::move(text), begin, end, line};
}

DotToken DotLexer::next() {
    const size_t n = text_.size();
    while (at_ < n) {
        const size_t begin = at_;
        const unsigned char c = text_[at_];
        auto rest_of_line = [&] { return std::min(text_.find('\n', at_), n); };
        if (c == '\n') {
            ++line_, ++at_;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++at_;
        } else if (c == '@') {  // cgraph's end of input
            break;
        } else if (text_.substr(at_, 3) == "\xEF\xBB\xBF" && (at_ + 3 == n || !name_char(text_[at_ + 3]))) {
            at_ += 3;  // a byte order mark, unless a name goes on from it
        } else if (c == '#' || text_.substr(at_, 2) == "//") {
            return token(DotKind::Comment, begin, rest_of_line(), "");
        } else if (text_.substr(at_, 2) == "/*") {
            const size_t end = text_.find("*/", at_ + 2);
            return token(DotKind::Comment, begin, end == std::string_view::npos ? n : end + 2, "");
        } else if (c == '"') {
            return quoted();
        } else if (c == '<') {
            return html();
        } else if (name_start(c)) {
            size_t end = at_;
            while (end < n && name_char(text_[end])) ++end;
            const std::string_view word = text_.substr(at_, end - at_);
            DotKind kind = DotKind::Atom;
            if (keyword(word, "graph")) kind = DotKind::Graph;
            else if (keyword(word, "digraph")) kind = DotKind::Digraph;
            else if (keyword(word, "strict")) kind = DotKind::Strict;
            else if (keyword(word, "node")) kind = DotKind::Node;
            else if (keyword(word, "edge")) kind = DotKind::Edge;
            else if (keyword(word, "subgraph")) kind = DotKind::Subgraph;
            if ((kind == DotKind::Graph || kind == DotKind::Digraph) && graph_kind_ == DotKind::End) graph_kind_ = kind;
            return token(kind, begin, end, std::string(word));
        } else {
            return number_or_mark();
        }
    }
    at_ = n;
    return DotToken{DotKind::End, "", n, n, line_};
}

// -?(D+(.D*)?|.D+), which a letter or second '.' right after ends (cgraph warns of it and splits
// there); else an edge operator or one byte.
DotToken DotLexer::number_or_mark() {
    const size_t n = text_.size();
    const size_t begin = at_;
    size_t i = at_;
    if (text_[i] == '-') ++i;
    bool number = false;
    if (i < n && digit(text_[i])) {
        number = true;
        while (i < n && digit(text_[i])) ++i;
        if (i < n && text_[i] == '.')
            for (++i; i < n && digit(text_[i]);) ++i;
    } else if (i + 1 < n && text_[i] == '.' && digit(text_[i + 1])) {
        number = true;
        for (++i; i < n && digit(text_[i]);) ++i;
    }
    if (number) return token(DotKind::Atom, begin, i, std::string(text_.substr(begin, i - begin)));
    const std::string_view two = text_.substr(at_, 2);
    if (two == "--" || two == "->") {
        // The other kind's operator, or either before graph or digraph, is cgraph's '-'.
        const bool fits =
            (graph_kind_ == DotKind::Graph && two == "--") || (graph_kind_ == DotKind::Digraph && two == "->");
        return token(fits ? DotKind::EdgeOp : DotKind::Mark, begin, begin + 2, std::string(two));
    }
    return token(DotKind::Mark, begin, begin + 1, std::string(1, text_[begin]));
}

// "…": \" is a quote, \\ two backslashes kept, \ before a line end joins the lines; a line end
// alone between two such pieces is dropped, as cgraph's lexer drops it.
DotToken DotLexer::quoted() {
    const size_t n = text_.size();
    std::string value;
    size_t i = at_ + 1;
    while (i < n && text_[i] != '"') {
        if (text_[i] == '\\' && i + 1 < n && (text_[i + 1] == '"' || text_[i + 1] == '\\' || text_[i + 1] == '\n')) {
            if (text_[i + 1] == '"') value += '"';
            if (text_[i + 1] == '\\') value += "\\\\";
            i += 2;
        } else if (text_[i] == '\\') {
            value += text_[i++];
        } else {
            size_t end = i;
            while (end < n && text_[end] != '"' && text_[end] != '\\') ++end;
            if (end - i != 1 || text_[i] != '\n') value.append(text_.substr(i, end - i));
            i = end;
        }
    }
    if (i == n) return token(DotKind::End, at_, n, "");  // cgraph reads a string left open to the end
    return token(DotKind::Quoted, at_, i + 1, std::move(value));
}

// <…> with its < and > nested.
DotToken DotLexer::html() {
    const size_t n = text_.size();
    int nest = 0;
    size_t i = at_;
    for (; i < n; ++i) {
        if (text_[i] == '<') ++nest;
        if (text_[i] == '>' && --nest == 0) break;
    }
    if (i == n) return token(DotKind::End, at_, n, "");
    return token(DotKind::Quoted, at_, i + 1, std::string(text_.substr(at_ + 1, i - at_ - 1)));
}

namespace {

class Scan {
public:
    Scan(std::string_view text, const std::string& name) : out_(text), name_(name), lexer_(text) {}

    std::string run() {
        for (;;) {
            const DotToken t = lexer_.next();
            // cgraph reads the lines of a string as one piece, in time that grows with its square.
            if ((t.kind == DotKind::Quoted || t.kind == DotKind::End) && t.end - t.begin > kMaxWordBytes + 2) {
                line_ = t.line;
                too_long();
            }
            line_ = lexer_.line();
            switch (t.kind) {
                case DotKind::End: settle_pending(0); return std::move(out_);
                case DotKind::Comment: blank(t); break;
                case DotKind::EdgeOp: edge_operator(t.text); break;
                case DotKind::Mark: mark(t.text); break;
                default: word(t.text, t.kind); break;
            }
        }
    }

private:
    enum class Role { Vertex, Value, Port, SubgraphName, Header };

    // A comment or a preprocessor line as the blanks cgraph makes of it, its line ends kept: cgraph
    // reads a long comment in time that grows with its square, and a line `# 5 "x.dot"` would
    // make its line numbers another file's.
    void blank(const DotToken& t) {
        for (size_t i = t.begin; i < t.end; ++i)
            if (out_[i] != '\n') out_[i] = ' ';
    }

    // A name, number, string or keyword, a name's role known once the word after it is seen.
    void word(std::string_view value, DotKind kind) {
        count_word();
        if (value.size() > kMaxWordBytes) too_long();
        if (joining_) {  // "a" + "b" is the one word "ab"
            joining_ = false;
            joined_ += value;
            if (joined_.size() > kMaxWordBytes) too_long();
            if (pending_) pending_text_ = joined_;
            return;
        }
        joined_ = value;
        if (kind == DotKind::Graph || kind == DotKind::Digraph || kind == DotKind::Strict || kind == DotKind::Node ||
            kind == DotKind::Edge) {
            settle_pending(0);
            if (ended_) after_the_graph(value);
            last_ = Last::Keyword;
            return;
        }
        if (kind == DotKind::Subgraph) {
            settle_pending(0);
            if (ended_) after_the_graph(value);
            subgraph();
            resolve_edge(true);
            last_ = Last::Subgraph;
            subgraph_named_ = true;
            return;
        }
        settle_pending(0);
        if (ended_) after_the_graph(value);
        resolve_edge(false);
        Role role = Role::Vertex;
        if (depth_ == 0) role = Role::Header;
        else if (last_ == Last::Equals) role = Role::Value;
        else if (last_ == Last::Colon) role = Role::Port;
        else if (last_ == Last::Subgraph) role = Role::SubgraphName;
        if (role == Role::Vertex) {  // or an attribute's name, when = comes next
            pending_ = true;
            pending_text_ = value;
            pending_line_ = line_;
        }
        last_ = role == Role::SubgraphName ? Last::SubgraphName : Last::Word;
    }

    // The word before next is an attribute's name when next is =, else a vertex's.
    void settle_pending(char next) {
        if (!pending_) return;
        pending_ = false;
        if (next == '=' || brackets_ > 0) {
            attribute_names_.insert(pending_text_);
            if (attribute_names_.size() > kMaxAttributeNames)
                fail(pending_line_, "more than " + std::to_string(kMaxAttributeNames) + " attribute names");
        } else {
            vertices_.insert(pending_text_);
            if (static_cast<int>(vertices_.size()) > kMaxGraphVertices)
                fail(pending_line_, "a " + std::to_string(kMaxGraphVertices + 1) + "st vertex '" +
                                        shown(pending_text_) + "', more than the " + std::to_string(kMaxGraphVertices) +
                                        " a drawing holds");
        }
    }

    void mark(std::string_view text) {
        const char c = text[0];
        count_word();
        if (c == '+' && (last_ == Last::Word || last_ == Last::SubgraphName)) {
            joining_ = true;
            return;
        }
        settle_pending(c);
        if (ended_) after_the_graph(text);
        const bool opens_subgraph =
            c == '{' && depth_ > 0 && !(subgraph_named_ && (last_ == Last::Subgraph || last_ == Last::SubgraphName));
        if (c == '{') resolve_edge(true);
        else if (c != '}') resolve_edge(false);
        Last next = Last::Mark;
        switch (c) {
            case '{':
                if (opens_subgraph) subgraph();
                if (++depth_ > kMaxDepth) fail(line_, "braces nested deeper than " + std::to_string(kMaxDepth));
                break;
            case '}':
                if (depth_ > 0 && --depth_ == 0) ended_ = true;
                next = Last::Closed;
                break;
            case '[': ++brackets_; break;
            case ']': brackets_ = std::max(0, brackets_ - 1); break;
            case '=': next = Last::Equals; break;
            case ':': next = Last::Colon; break;
            default: break;
        }
        if (last_ == Last::SubgraphName && c != '{') next = Last::Closed;  // `subgraph s` names one made before
        subgraph_named_ = false;
        last_ = next;
    }

    void edge_operator(std::string_view text) {
        count_word();
        settle_pending(0);
        if (ended_) after_the_graph(text);
        edge_left_ = last_ == Last::Closed || last_ == Last::SubgraphName || last_ == Last::Subgraph;
        edge_open_ = true;
        last_ = Last::Edge;
    }

    // An edge operator's cost once its right operand is known.
    void resolve_edge(bool right_is_subgraph) {
        if (!edge_open_) return;
        edge_open_ = false;
        edges_ += (edge_left_ ? kMaxGraphVertices : 1) * (right_is_subgraph ? kMaxGraphVertices : 1);
        if (edges_ > kMaxEdges) fail(line_, "edge statements for more than " + std::to_string(kMaxEdges) + " edges");
    }

    void subgraph() {
        if (++subgraphs_ > kMaxSubgraphs) fail(line_, "more than " + std::to_string(kMaxSubgraphs) + " subgraphs");
    }

    void count_word() {
        if (++words_ > kMaxWords) fail(line_, "more than " + std::to_string(kMaxWords) + " words");
    }

    [[noreturn]] void after_the_graph(std::string_view word) {
        if (keyword(word, "graph") || keyword(word, "digraph") || keyword(word, "strict"))
            fail(line_, "a second graph after the first");
        fail(line_, "text after the graph: '" + shown(word) + "'");
    }

    [[noreturn]] void too_long() { fail(line_, "a word longer than " + std::to_string(kMaxWordBytes) + " bytes"); }

    [[noreturn]] void fail(int line, const std::string& what) const {
        throw GraphError(name_ + ":" + std::to_string(line) + ": " + what);
    }

    // What came last, as far as the roles of the words after it go.
    enum class Last { Mark, Word, Keyword, Subgraph, SubgraphName, Equals, Colon, Closed, Edge };

    std::string out_;
    const std::string& name_;
    DotLexer lexer_;
    int line_ = 1;
    long words_ = 0;
    int depth_ = 0, brackets_ = 0, subgraphs_ = 0;
    long edges_ = 0;
    bool ended_ = false;
    Last last_ = Last::Mark;
    bool subgraph_named_ = false;
    bool edge_open_ = false, edge_left_ = false;
    bool joining_ = false;
    std::string joined_;
    bool pending_ = false;
    std::string pending_text_;
    int pending_line_ = 0;
    std::unordered_set<std::string> vertices_, attribute_names_;
};

}  // namespace

std::string scan_dot(std::string_view text, const std::string& name) { return Scan(text, name).run(); }

}  // namespace platform
