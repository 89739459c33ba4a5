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

class Scan {
public:
    Scan(std::string_view text, const std::string& name) : out_(text), name_(name) {}

    std::string run() {
        while (at_ < out_.size()) {
            const unsigned char c = out_[at_];
            if (c == '\n') {
                ++line_, ++at_;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++at_;
            } else if (c == '#' && (at_ == 0 || out_[at_ - 1] == '\n')) {
                blank_to(std::min(out_.find('\n', at_), out_.size()));
            } else if (out_.compare(at_, 2, "//") == 0) {
                blank_to(std::min(out_.find('\n', at_), out_.size()));
            } else if (out_.compare(at_, 2, "/*") == 0) {
                const size_t end = out_.find("*/", at_ + 2);
                blank_to(end == std::string::npos ? out_.size() : end + 2);
            } else if (c == '"') {
                quoted();
            } else if (c == '<') {
                html();
            } else if (name_start(c)) {
                size_t end = at_;
                while (end < out_.size() && name_char(out_[end])) ++end;
                word(std::string_view(out_).substr(at_, end - at_), true);
                at_ = end;
            } else if (std::isdigit(c) || (c == '.' && at_ + 1 < out_.size() && std::isdigit(out_[at_ + 1])) ||
                       (c == '-' && at_ + 1 < out_.size() && (std::isdigit(out_[at_ + 1]) || out_[at_ + 1] == '.'))) {
                size_t end = at_ + 1;
                while (end < out_.size() && (std::isdigit(out_[end]) || out_[end] == '.')) ++end;
                word(std::string_view(out_).substr(at_, end - at_), false);
                at_ = end;
            } else if (out_.compare(at_, 2, "--") == 0 || out_.compare(at_, 2, "->") == 0) {
                edge_operator();
                at_ += 2;
            } else {
                mark(static_cast<char>(c));
                ++at_;
            }
        }
        settle_pending(0);
        return std::move(out_);
    }

private:
    enum class Role { Vertex, Value, Port, SubgraphName, Header };

    // A comment or a preprocessor line as the blanks cgraph makes of it, its line ends kept: cgraph
    // reads a long comment in time that grows with its square.
    void blank_to(size_t end) {
        for (; at_ < end; ++at_)
            if (out_[at_] == '\n') ++line_;
            else out_[at_] = ' ';
    }

    void skip_to(size_t end) {
        line_ += static_cast<int>(std::count(out_.data() + at_, out_.data() + end, '\n'));
        at_ = end;
    }

    // "…" with \" inside it and \ before a line end joining the lines, as cgraph reads them.
    void quoted() {
        std::string value;
        size_t i = at_ + 1;
        for (; i < out_.size() && out_[i] != '"'; ++i) {
            if (i - at_ > kMaxWordBytes) too_long();  // cgraph reads a string's lines as one piece
            const bool escape = out_[i] == '\\' && i + 1 < out_.size();
            if (escape && out_[i + 1] == '\n') {
                ++i;
                continue;
            }
            if (escape && out_[i + 1] == '"') ++i;
            value += out_[i];
        }
        skip_to(std::min(i + 1, out_.size()));
        word(value, false);
    }

    // <…> with its < and > nested.
    void html() {
        int nest = 0;
        size_t i = at_;
        for (; i < out_.size(); ++i) {
            if (out_[i] == '<') ++nest;
            if (out_[i] == '>' && --nest == 0) break;
        }
        if (i - at_ > kMaxWordBytes) too_long();
        const std::string value = out_.substr(at_ + 1, i - at_ - 1);
        skip_to(std::min(i + 1, out_.size()));
        word(value, false);
    }

    // A name, number or string, its role known once the word after it is seen.
    void word(std::string_view value, bool bare) {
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
        if (bare && (keyword(value, "graph") || keyword(value, "digraph") || keyword(value, "strict") ||
                     keyword(value, "node") || keyword(value, "edge"))) {
            settle_pending(0);
            if (ended_) after_the_graph(value);
            last_ = Last::Keyword;
            return;
        }
        if (bare && keyword(value, "subgraph")) {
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

    void mark(char c) {
        count_word();
        if (c == '+' && (last_ == Last::Word || last_ == Last::SubgraphName)) {
            joining_ = true;
            return;
        }
        settle_pending(c);
        if (ended_) after_the_graph(std::string(1, c));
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

    void edge_operator() {
        count_word();
        settle_pending(0);
        if (ended_) after_the_graph(std::string_view(out_).substr(at_, 2));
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
    size_t at_ = 0;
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
