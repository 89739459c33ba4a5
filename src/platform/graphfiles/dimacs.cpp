// SPDX-License-Identifier: MIT
// DIMACS graph files, read a line at a time with the line's number in every message.
#include "platform/graphfiles/dimacs.h"

#include <array>
#include <cstdio>
#include <optional>

#include "platform/base/framebuffer.h"
#include "platform/base/numbers.h"
#include "platform/base/printable.h"

namespace platform {

namespace {

class Reader {
public:
    explicit Reader(const std::string& name) : name_(name) {}

    void line(std::string_view text) {
        ++line_;
        text_ = text;
        words_ = split_words(text, word_);
        if (words_ == 0) return;
        const std::string_view kind = word_[0];
        if (kind == "c") comment();
        else if (kind == "p") problem();
        else if (kind == "e") edge();
        else if (kind == "n") weight();
        else fail("unknown line '" + shown(kind) + "' (DIMACS lines are c, p, e and n)");
    }

    Graph finish() {
        if (!problem_seen_) throw GraphError(name_ + ": no 'p edge N M' line");
        // Fewer edge lines than declared is a file cut short; more is a benchmark's each edge twice.
        if (edge_lines_ < declared_edges_)
            throw GraphError(name_ + ":" + std::to_string(problem_line_) + ": " + std::to_string(declared_edges_) +
                             " edges declared, " + std::to_string(edge_lines_) + " found: the file is cut short");
        // Positions count only when every vertex has one.
        if (placed_ != graph_.n) graph_.positions.clear();
        return std::move(graph_);
    }

private:
    // `c rediruv position V X Y` places vertex V, `c rediruv name V TEXT` names it and
    // `c rediruv colour V C #RRGGBB` colours it (C counts; the palette's colour is only for other
    // readers); every other comment is only a comment.
    void comment() {
        if (words_ >= 3 && word_[1] == "rediruv" && word_[2] == "name") return name();
        if (words_ >= 3 && word_[1] == "rediruv" && word_[2] == "colour") return colour();
        if (words_ < 3 || word_[1] != "rediruv" || word_[2] != "position") return;
        if (!problem_seen_) fail("a position before the 'p' line");
        if (words_ != 6) fail("expected 'c rediruv position V X Y'");
        const int v = vertex(3);
        const int64_t x = number(4, "x", kWidth - 1), y = number(5, "y", kHeight - 1);
        if (graph_.positions.empty()) graph_.positions.resize(graph_.n);
        if (!seen_[v - 1]) ++placed_;
        seen_[v - 1] = true;
        graph_.positions[v - 1] = {static_cast<double>(x), static_cast<double>(y)};
    }

    // The name is the rest of the line after one blank, escaped as dimacs_text escapes it.
    void name() {
        if (!problem_seen_) fail("a name before the 'p' line");
        if (words_ < 5) fail("expected 'c rediruv name V TEXT'");
        const int v = vertex(3);
        const size_t after = static_cast<size_t>(word_[3].data() - text_.data()) + word_[3].size() + 1;
        const std::string_view raw = text_.substr(after);
        std::string name;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\\') {
                name += raw[i];
                continue;
            }
            if (i + 1 < raw.size() && raw[i + 1] == '\\') {
                name += '\\';
                ++i;
                continue;
            }
            const std::optional<int> code = raw.substr(i + 1, 1) == "x" ? hex_byte(raw.substr(i + 2, 2)) : std::nullopt;
            if (!code) fail("a name with '\\' not followed by '\\' or 'xNN'");
            name += static_cast<char>(*code);
            i += 3;
        }
        name_vertex(&graph_, v - 1, name, name_ + ":" + std::to_string(line_));
    }

    void colour() {
        if (!problem_seen_) fail("a colour before the 'p' line");
        if (words_ < 5 || words_ > 6) fail("expected 'c rediruv colour V C #RRGGBB'");
        const int v = vertex(3);
        colour_vertex(&graph_, v - 1, word_[4], name_ + ":" + std::to_string(line_), ColourOf::Ours);
    }

    static std::optional<int> hex_byte(std::string_view digits) {
        if (digits.size() != 2) return std::nullopt;
        int code = 0;
        for (char c : digits) {
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : -1;
            if (d < 0) return std::nullopt;
            code = code * 16 + d;
        }
        return code;
    }

    void problem() {
        if (problem_seen_) fail("a second 'p' line");
        if (words_ != 4 || (word_[1] != "edge" && word_[1] != "edges" && word_[1] != "col"))
            fail("expected 'p edge N M' or 'p col N M'");
        const int64_t n = number(2, "N", INT32_MAX);
        declared_edges_ = number(3, "M", INT32_MAX);
        problem_line_ = line_;
        if (n > kMaxGraphVertices)
            fail(std::to_string(n) + " vertices, more than the " + std::to_string(kMaxGraphVertices) +
                 " a drawing holds");
        graph_.n = static_cast<int>(n);
        problem_seen_ = true;
    }

    void edge() {
        if (!problem_seen_) fail("an edge before the 'p edge N M' line");
        if (words_ != 3) fail("expected 'e U V'");
        ++edge_lines_;
        const int u = vertex(1), v = vertex(2);
        if (!add_edge(&graph_, u - 1, v - 1)) fail("vertex " + std::to_string(u) + " has an edge to itself");
    }

    // `n V VALUE`, a vertex's weight, which a colouring does not use.
    void weight() {
        if (!problem_seen_) fail("a vertex weight before the 'p edge N M' line");
        if (words_ != 3) fail("expected 'n V VALUE'");
        // Called for its check alone; the VALUE word is not examined.
        vertex(1);
    }

    int vertex(size_t i) const {
        std::string why;
        if (const std::optional<int64_t> v = bounded_number(word_[i], graph_.n, &why); v && *v >= 1)
            return static_cast<int>(*v);
        // Any whole number, however large or negative, is a vertex outside the graph.
        const std::string_view digits = word_[i].substr(word_[i].starts_with('-') ? 1 : 0);
        // Tells text that is no number from a number out of range: with 5 vertices "x7" fails
        // here, while "0", "-3" and "6" pass on to the message below.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) fail("a vertex " + why);
        fail("vertex " + shown(word_[i]) + " is not one of 1 ... " + std::to_string(graph_.n));
    }

    int64_t number(size_t i, const std::string& what, int64_t max) const {
        std::string why;
        if (const std::optional<int64_t> value = bounded_number(word_[i], max, &why)) return *value;
        fail(what + " " + why);
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw GraphError(name_ + ":" + std::to_string(line_) + ": " + what);
    }

    const std::string& name_;
    Graph graph_;
    bool problem_seen_ = false;
    int problem_line_ = 0;
    int64_t declared_edges_ = 0, edge_lines_ = 0;
    std::array<bool, kMaxGraphVertices> seen_{};
    int placed_ = 0;
    int line_ = 0;
    std::string_view text_;                 // the line being read
    std::array<std::string_view, 6> word_;  // a line with more is refused where it matters
    size_t words_ = 0;
};

}  // namespace

bool starts_as_dimacs(std::string_view start) {
    return start.size() >= 2 && (start[0] == 'c' || start[0] == 'p' || start[0] == 'e') &&
           (start[1] == ' ' || start[1] == '\t' || start[1] == '\n' || start[1] == '\r');
}

Graph read_dimacs(std::string_view text, const std::string& name) {
    Reader reader(name);
    // Lines end in LF, CR LF or CR alone (old Macintosh files).
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        reader.line(text.substr(0, end));
        if (end == std::string_view::npos) break;
        // CR LF is taken as one line end, or each such line would count twice. A line end at the
        // very end of the text leaves nothing, so no extra line is read.
        text.remove_prefix(end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1));
    }
    return reader.finish();
}

namespace {

// A name on one line: a backslash doubled, control bytes and a blank at either end as \xNN, so
// that it reads back byte for byte whatever an editor does to the line's end.
std::string escaped_name(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const bool end_blank = c == ' ' && (i == 0 || i + 1 == name.size());
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 32 || c == 127 || end_blank) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

std::string dimacs_text(const SavedDrawing& drawing) {
    std::string out = "c drawn with rediruv\n";
    out += "p edge " + std::to_string(drawing.vertices.size()) + " " + std::to_string(drawing.edges.size()) + "\n";
    for (auto [u, v] : drawing.edges) out += "e " + std::to_string(u + 1) + " " + std::to_string(v + 1) + "\n";
    for (size_t i = 0; i < drawing.vertices.size(); ++i) {
        const SavedVertex& vertex = drawing.vertices[i];
        out += "c rediruv position " + std::to_string(i + 1) + " " + std::to_string(vertex.x) + " " +
               std::to_string(vertex.y) + "\n";
    }
    for (size_t i = 0; i < drawing.vertices.size(); ++i)
        if (!drawing.name(i).empty())
            out += "c rediruv name " + std::to_string(i + 1) + " " + escaped_name(drawing.name(i)) + "\n";
    for (size_t i = 0; i < drawing.vertices.size(); ++i)
        if (drawing.vertices[i].colour >= 0)
            out += "c rediruv colour " + std::to_string(i + 1) + " " + std::to_string(drawing.vertices[i].colour) +
                   " " + palette_hex(drawing.vertices[i].colour) + "\n";
    out += "c rediruv left out " + std::to_string(drawing.left_out) + "\n";
    return out;
}

}  // namespace platform
