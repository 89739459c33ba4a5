// SPDX-License-Identifier: MIT
// The trace's lines, built with the C library's own formatting, which every build shares.
#include "platform/harness/trace_writer.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {

// Room kept for the result line and the cut line before it: a result of the most vertices the
// program holds and its reason fit in it.
constexpr size_t kClosingRoom = 1024;

// The buffer holds the longest 64-bit value, 20 characters with its sign, and the closing null.
void number(std::string& out, long n) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%ld", n);
    out += digits;
}

// Each value widens to long on its way into number, so an int8_t colour of 2 is written as the
// digit 2 and not as a character. An n of 0 or less gives [].
template <typename T>
void numbers(std::string& out, const T* values, int16_t n) {
    out += '[';
    for (int16_t v = 0; v < n; v++) {
        if (v > 0) out += ',';
        number(out, values[v]);
    }
    out += ']';
}

// Vertex indices as the screen numbers them, from 1.
void screen_numbers(std::string& out, const std::vector<int16_t>& indices) {
    out += '[';
    for (size_t i = 0; i < indices.size(); i++) {
        if (i > 0) out += ',';
        number(out, indices[i] + 1L);
    }
    out += ']';
}

}  // namespace

// Clears what belongs to one colouring but leaves text_, so the lines of successive colourings
// pile up while each gets the whole byte limit anew. The positions in at_ stay too, out of reach
// until vertex raises placed_ again.
void TraceWriter::begin() {
    used_ = 0;
    cut_ = false;
    placed_ = 0;
    loose_.clear();
    forced_ = choices_ = 0;
    reason_ = {};
    clique_.clear();
    independent_.clear();
    independence_ = n_ = 0;
    nodes_ = 0;
}

void TraceWriter::line(const std::string& object) {
    if (cut_) return;
    // With the default limit and 998900 bytes used, an object of 75 bytes still fits (998900 + 75
    // + 1 + 1024 = 1000000), while one of 76 brings the cut.
    if (used_ + object.size() + 1 + kClosingRoom > limit_) {
        // Once set, even a short line that would fit is dropped, so the lines before the cut have
        // no gaps among them.
        cut_ = true;
        std::string cut = "{\"stage\":\"cut\",\"bytes\":";
        number(cut, static_cast<long>(limit_));
        cut += "}\n";
        text_ += cut;
        used_ += cut.size();
        return;
    }
    text_ += object;
    text_ += '\n';
    used_ += object.size() + 1;
}

// Gathers the segments as comma-joined arrays, such as [1,2,3,4],[5,6,7,8], which graph later
// wraps in brackets; one told after graph misses that line.
void TraceWriter::loose(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (!loose_.empty()) loose_ += ',';
    const int16_t ends[] = {x1, y1, x2, y2};
    numbers(loose_, ends, 4);
}

void TraceWriter::vertex(int16_t index, int16_t x, int16_t y) {
    if (index < 0 || index >= kVertices) return;
    at_[index] = {x, y};
    // Vertices may come in any order: index 2 and then 0 leaves 3 here. Graph writes every slot
    // below this, so an index never told would show whatever at_ already held.
    if (index >= placed_) placed_ = static_cast<int16_t>(index + 1);
}

void TraceWriter::graph(int16_t n, const int8_t* matrix, int16_t stride) {
    std::string o = "{\"stage\":\"graph\",\"vertices\":[";
    for (int16_t v = 0; v < placed_; v++) {
        if (v > 0) o += ',';
        numbers(o, at_[v].data(), 2);
    }
    o += "],\"edges\":[";
    // Neither index may reach stride, or the lookup would run into the next row.
    const int16_t m = n < stride ? n : stride;
    bool first = true;
    // Starting v above u takes each pair once and skips the diagonal; a 1 in either direction is
    // enough for an edge.
    for (int16_t u = 0; u < m; u++)
        for (int16_t v = static_cast<int16_t>(u + 1); v < m; v++) {
            if (matrix[u * stride + v] != 1 && matrix[v * stride + u] != 1) continue;
            if (!first) o += ',';
            first = false;
            const int16_t edge[] = {static_cast<int16_t>(u + 1), static_cast<int16_t>(v + 1)};
            numbers(o, edge, 2);
        }
    o += "],\"loose\":[";
    o += loose_;
    o += "]}";
    line(o);
}

void TraceWriter::annealing_step(int16_t colours, int32_t restart, int16_t step, float temperature, int16_t cost,
                                 const int8_t* colouring, int16_t n) {
    std::string o = "{\"stage\":\"annealing\",\"colours\":";
    number(o, colours);
    o += ",\"restart\":";
    number(o, restart);
    o += ",\"step\":";
    number(o, step);
    char t[32];
    std::snprintf(t, sizeof t, "%.2f", static_cast<double>(temperature));
    o += ",\"temperature\":";
    o += t;
    o += ",\"cost\":";
    number(o, cost);
    o += ",\"colouring\":";
    numbers(o, colouring, n);
    o += '}';
    line(o);
}

// Shares its stage name with annealing_step; a reader tells the two apart by their keys, such as
// "reached" here and "colouring" there.
void TraceWriter::attempt(int16_t colours, int32_t restarts, int32_t steps, int16_t cost, bool reached) {
    std::string o = "{\"stage\":\"annealing\",\"colours\":";
    number(o, colours);
    o += ",\"restarts\":";
    number(o, restarts);
    o += ",\"steps\":";
    number(o, steps);
    o += ",\"cost\":";
    number(o, cost);
    o += reached ? ",\"reached\":true}" : ",\"reached\":false}";
    line(o);
}

// The answer goes in unescaped, so it must hold no quote or backslash.
void TraceWriter::clauses(int16_t colours, std::string_view answer, int16_t clauses, int16_t variables) {
    std::string o = "{\"stage\":\"clauses\",\"colours\":";
    number(o, colours);
    o += ",\"result\":\"";
    o += answer;
    o += "\",\"clauses\":";
    number(o, clauses);
    o += ",\"variables\":";
    number(o, variables);
    o += ",\"forced\":";
    number(o, forced_);
    o += ",\"choices\":";
    number(o, choices_);
    o += '}';
    // Reset even when line drops the object, so the next clauses line counts only the forced and
    // choice calls made after this one.
    forced_ = choices_ = 0;
    line(o);
}

void TraceWriter::exact(std::string_view event, int32_t nodes, int16_t lower, int16_t upper) {
    std::string o = "{\"stage\":\"exact\",\"event\":\"";
    o += event;
    o += "\",\"nodes\":";
    number(o, nodes);
    o += ",\"lower\":";
    number(o, lower);
    o += ",\"upper\":";
    number(o, upper);
    o += '}';
    line(o);
}

// Only stores the facts; result writes them, and begin wipes them, so the call belongs between the
// two.
void TraceWriter::exact_facts(std::vector<int16_t> clique, int16_t independence, int16_t n, int32_t nodes,
                              std::vector<int16_t> independent) {
    clique_ = std::move(clique);
    independence_ = independence;
    n_ = n;
    nodes_ = nodes;
    independent_ = std::move(independent);
}

void TraceWriter::result(int16_t colours, const int16_t* colouring, int16_t n, bool proved) {
    std::string o = "{\"stage\":\"result\",\"colours\":";
    number(o, colours);
    o += proved ? ",\"proved\":true" : ",\"proved\":false";
    o += ",\"colouring\":";
    numbers(o, colouring, n);
    // reason_ is a view, so the characters given to reason must still be alive here.
    if (!reason_.empty()) {
        o += ",\"reason\":\"";
        o += reason_;
        o += '"';
        // What the reason rests on: the clique that needs the count, or the independent sets that
        // do, or the clique that falls short and the search that closed the gap; at the budget,
        // all that is known.
        const bool independent_sets = reason_ == "independent sets", budget = reason_ == "budget";
        // "search" adds the clique and nodes, "independent sets" the independence, vertices and
        // any set found, "budget" all but that set; any other reason adds the clique alone.
        if (!independent_sets) {
            o += ",\"clique\":";
            screen_numbers(o, clique_);
        }
        if (independent_sets || budget) {
            o += ",\"independence\":";
            number(o, independence_);
            o += ",\"vertices\":";
            number(o, n_);
        }
        if (independent_sets && !independent_.empty()) {
            o += ",\"independent\":";
            screen_numbers(o, independent_);
        }
        if (reason_ == "search" || budget) {
            o += ",\"nodes\":";
            number(o, nodes_);
        }
    }
    o += "}\n";
    // Appended directly and not through line, so the result is written even after a cut, in the
    // room line held back.
    text_ += o;
    used_ += o.size();
}

// Built on the first call and shared by every caller. The web export returns a pointer into its
// text, which a later append may move.
TraceWriter& run_trace() {
    static TraceWriter trace;
    return trace;
}

}  // namespace platform
