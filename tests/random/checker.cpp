// SPDX-License-Identifier: MIT
// The checks run beside a session. A live mouse source reads the same script as the run at the
// same times, so each poll it knows what the previous poll gave and whether the main loop (not a
// drawing mode) took it: when that state pressed a button the main loop acts on, the command has
// run by the next poll, and the store is checked there. The buttons' look tells the main loop from
// the modes: a running mode keeps its button pressed, and the row of buttons is painted by
// nothing else.
#include "random/checker.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "REDIRUV.h"
#include "colouring/colouring.h"
#include "common/fixture.h"
#include "graph/graph.h"
#include "platform/base/clock.h"
#include "platform/harness/input.h"
#include "platform/harness/runtime.h"
#include "platform/harness/script.h"
#include "platform/harness/script_parser.h"
#include "platform/harness/script_player.h"
#include "platform/mousedriver.h"

namespace {

using platform::MouseState;

constexpr size_t kMostFaults = 8;
constexpr int kBlue = 1, kDarkGrey = 8, kRed = 4;

enum class Cmd { None, Nodo, Arista, Colorea, Refresh, Inf, Borrar, Salir };

const char* name_of(Cmd c) {
    static const char* const kNames[] = {"nothing", "Nodo", "Arista", "Colorea", "Refresh", "INF", "Borrar", "Salir"};
    return kNames[static_cast<int>(c)];
}

// The main loop's hit rectangles.
Cmd hit(int x, int y) {
    if (y <= 410 || y >= 440) return Cmd::None;
    static const std::pair<Cmd, int> kLeftEdges[] = {{Cmd::Borrar, 50},   {Cmd::Nodo, 125},    {Cmd::Arista, 200},
                                                     {Cmd::Colorea, 275}, {Cmd::Refresh, 350}, {Cmd::Inf, 425},
                                                     {Cmd::Salir, 500}};
    for (auto [c, left] : kLeftEdges)
        if (x > left && x < left + 75) return c;
    return Cmd::None;
}

bool in_area(int x, int y) { return x > 1 && x < 639 && y > 27 && y < 328; }

// A pressed button's top edge is dark grey, a raised one's white.
bool pressed(int x) { return px(x, 410) == kDarkGrey; }
bool vertex_mode() { return pressed(160); }
bool edge_mode() { return pressed(237); }

struct Vertex {
    int x, y, color;
};
struct Segment {
    int x1, y1, x2, y2;
};

// The records oldest first; a stack longer than any session can make is cut short (and then
// disagrees with the count).
constexpr size_t kLongestStack = 100000;

std::vector<Vertex> vertex_records() {
    std::vector<Vertex> v;
    for (datos* r = ultimo; r != nullptr && v.size() < kLongestStack; r = r->ant) v.push_back({r->x, r->y, r->color});
    std::reverse(v.begin(), v.end());
    return v;
}

std::vector<Segment> segment_records() {
    std::vector<Segment> s;
    for (datos1* r = ultimo1; r != nullptr && s.size() < kLongestStack; r = r->ant)
        s.push_back({r->x1, r->y1, r->x2, r->y2});
    return s;
}

// The edges the segments make: each end goes to the newest vertex whose centre is less than 40
// pixels from it in x and in y; a loose end or both ends at one vertex make none.
std::vector<std::vector<char>> edges_of(const std::vector<Vertex>& v, const std::vector<Segment>& s) {
    const int n = static_cast<int>(v.size());
    std::vector<std::vector<char>> e(static_cast<size_t>(n), std::vector<char>(static_cast<size_t>(n), 0));
    auto attach = [&](int x, int y) {
        for (int i = n - 1; i >= 0; i--) {
            const Vertex& c = v[static_cast<size_t>(i)];
            if (c.x - 40 < x && x < c.x + 40 && c.y - 40 < y && y < c.y + 40) return i;
        }
        return -1;
    };
    for (const Segment& g : s) {
        int a = attach(g.x1, g.y1), b = attach(g.x2, g.y2);
        if (a < 0 || b < 0 || a == b) continue;
        e[static_cast<size_t>(std::min(a, b))][static_cast<size_t>(std::max(a, b))] = 1;
    }
    return e;
}

class Checker : public platform::MouseSource {
public:
    Checker(platform::Script script, Verdict* verdict, bool exact)
        : shadow_(std::move(script)), v_(verdict), exact_(exact) {}

    std::optional<MouseState> read(int64_t t, int64_t) override {
        t_ = t;
        after_poll();
        std::optional<MouseState> state = shadow_.read(t);
        top_ = !vertex_mode() && !edge_mode();
        earlier_ = previous_;
        previous_ = state.value_or(MouseState{});
        return state;
    }

    // After the program has returned: the last poll's state must have been "Salir".
    void finish() {
        if (ran_by_previous() != Cmd::Salir) fault("the program returned without \"Salir\"");
        v_->commands++;
        check_store("Salir");
    }

private:
    // The command the main loop ran on the previous poll's state, if it ran one.
    Cmd ran_by_previous() const {
        if (!top_ || previous_.buttons != 1) return Cmd::None;
        Cmd c = hit(previous_.x, previous_.y);
        if (locked_ && c != Cmd::Borrar && c != Cmd::Salir) return Cmd::None;
        return c;
    }

    void after_poll() {
        if (first_) {
            first_ = false;
            check_store("start");
            return;
        }
        const Cmd c = ran_by_previous();
        const bool now_top = !vertex_mode() && !edge_mode();
        if (c == Cmd::None) {
            if (top_ && !now_top) fault("a drawing mode started without its button");
            if (!top_ && now_top) check_store("the end of a drawing mode");
            else if (previous_ != earlier_) check_store("a change of the mouse");
            return;
        }
        v_->commands++;
        const bool expected = c == Cmd::Nodo     ? vertex_mode() && !edge_mode()
                              : c == Cmd::Arista ? edge_mode() && !vertex_mode()
                                                 : now_top;
        if (!expected) fault(std::string("after \"") + name_of(c) + "\" the wrong mode runs");
        if (c == Cmd::Colorea) locked_ = true;
        if (c == Cmd::Borrar) locked_ = false;
        check_store(name_of(c));
        if (c == Cmd::Colorea) check_colouring();
    }

    void fault(const std::string& what) {
        if (v_->faults.size() < kMostFaults) v_->faults.push_back("at " + std::to_string(t_) + " ms: " + what);
    }

    void check_store(const std::string& after) {
        const std::string where = " (after " + after + ")";
        const std::vector<Vertex> v = vertex_records();
        const std::vector<Segment> s = segment_records();
        v_->most_vertices = std::max(v_->most_vertices, static_cast<int>(v.size()));
        v_->most_segments = std::max(v_->most_segments, static_cast<int>(s.size()));
        if (static_cast<int>(v.size()) != nnodos)
            fault("nnodos is " + std::to_string(nnodos) + " but the stack holds " + std::to_string(v.size()) + where);
        if (nnodos < 0 || nnodos > MAXNODOS) fault("nnodos is " + std::to_string(nnodos) + where);
        for (size_t i = 0; i < v.size(); i++) {
            if (!in_area(v[i].x, v[i].y))
                fault("vertex " + std::to_string(i + 1) + " at (" + std::to_string(v[i].x) + ", " +
                      std::to_string(v[i].y) + ") outside the placement area" + where);
            if (!locked_ && v[i].color != -1)
                fault("vertex " + std::to_string(i + 1) + " coloured " + std::to_string(v[i].color) +
                      " while unlocked" + where);
        }
        for (const Segment& g : s)
            if (!in_area(g.x1, g.y1) || !in_area(g.x2, g.y2) || g.x1 == g.x2 || g.y1 == g.y2)
                fault("segment (" + std::to_string(g.x1) + ", " + std::to_string(g.y1) + ")-(" + std::to_string(g.x2) +
                      ", " + std::to_string(g.y2) + ") cannot have been drawn" + where);

        // Only 0 and 1, the 1s above the diagonal below nnodos; all 0 until a colouring derives
        // the graph, and then exactly the segments' edges.
        const auto edges = locked_ ? edges_of(v, s) : std::vector<std::vector<char>>();
        const int n = static_cast<int>(v.size());
        int ones = 0;
        for (int i = 0; i < MAXNODOS; i++)
            for (int j = 0; j < MAXNODOS; j++) {
                const int cell = matriz_adyacencia[i][j];
                if (cell != 0 && cell != 1) {
                    fault("matriz_adyacencia[" + std::to_string(i) + "][" + std::to_string(j) + "] holds " +
                          std::to_string(cell) + where);
                    continue;
                }
                ones += cell;
                const bool edge = i < j && j < n && locked_ && edges[static_cast<size_t>(i)][static_cast<size_t>(j)];
                if (cell != edge)
                    fault("matriz_adyacencia[" + std::to_string(i) + "][" + std::to_string(j) + "] is " +
                          std::to_string(cell) + ", the segments make it " + std::to_string(edge) + where);
            }
        if (noincid != std::min(ones, 127))
            fault("noincid is " + std::to_string(noincid) + " for " + std::to_string(ones) + " edges" + where);
        if (platform::mouse_visibility() != 0)
            fault("pointer visibility " + std::to_string(platform::mouse_visibility()) + where);
    }

    void check_colouring() {
        v_->colourings++;
        const std::vector<Vertex> v = vertex_records();
        const auto edges = edges_of(v, segment_records());
        const int count = Colores;
        v_->most_colours = std::max(v_->most_colours, count);
        // The final count, in red on the Davis-Putnam row of the status line.
        const std::string shown = std::to_string(count);
        // The exact search's line, left of the prompt.
        const std::string line =
            std::string(cromatico_cierto ? "Cromatico: " : "Cromatico: <= ") + std::to_string(cromatico);
        const int line_end = 30 + 8 * static_cast<int>(line.size());
        bool found = false;
        for (int x = 545; x + 8 * static_cast<int>(shown.size()) <= 640 && !found; x += 10)
            found = static_cast<bool>(shows_text(x, 460, shown, kRed));
        if (!found) fault("the count " + shown + " is not drawn in red on the status line");
        for (size_t i = 0; i < v.size(); i++) {
            const int c = v[i].color;
            if (c < 1 || c > count) {
                fault("vertex " + std::to_string(i + 1) + " has colour " + std::to_string(c) + " of " + shown);
                continue;
            }
            for (size_t j = i + 1; j < v.size(); j++)
                if (edges[i][j] && v[j].color == c)
                    fault("vertices " + std::to_string(i + 1) + " and " + std::to_string(j + 1) +
                          " are joined and both coloured " + std::to_string(c));
            // Points 13 pixels from the centre lie in the fill (or the ring of a colour past 15);
            // the vertices redrawn after this one (the older ones) may cover them, and so may
            // the prompt below the drawing.
            static const int kAround[][2] = {{13, 0}, {-13, 0}, {0, 13}, {0, -13}, {9, 9}, {-9, 9}, {9, -9}, {-9, -9}};
            for (auto [dx, dy] : kAround) {
                const int x = v[i].x + dx, y = v[i].y + dy;
                if (x < 0 || x > 639 || y < 0 || y > 479) continue;
                if (x >= 220 && x < 412 && y >= 340 && y < 348) continue;
                if (exact_ && x >= 30 && x < line_end && y >= 340 && y < 348) continue;
                bool covered = false;
                for (size_t u = 0; u < i && !covered; u++) {
                    const int ux = x - v[u].x, uy = y - v[u].y;
                    covered = ux * ux + uy * uy <= 18 * 18;
                }
                if (covered) continue;
                if (px(x, y) != (c & 15)) {
                    fault("vertex " + std::to_string(i + 1) + " coloured " + std::to_string(c) + " shows " +
                          std::to_string(px(x, y)) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
                    break;
                }
            }
        }
        if (exact_) check_exact(v, count, line, line_end);
    }

    // With the exact colouring: the colours the records use against cromatico and the count, and
    // the line on screen unless a disc reaches into its cells.
    void check_exact(const std::vector<Vertex>& v, int count, const std::string& line, int line_end) {
        std::vector<int> colours;
        for (const Vertex& r : v) colours.push_back(r.color);
        std::sort(colours.begin(), colours.end());
        const int used = static_cast<int>(std::unique(colours.begin(), colours.end()) - colours.begin());
        const std::string what = "the records use " + std::to_string(used) + " colours, cromatico is " +
                                 std::to_string(cromatico) + ", the count " + std::to_string(count);
        if (used > count || cromatico > count) fault(what);
        if (cromatico_cierto && used != cromatico) fault(what + " (proved)");
        bool covered = false;
        for (const Vertex& r : v) covered |= r.y + 18 >= 339 && r.x + 18 >= 29 && r.x - 18 <= line_end;
        if (!covered && !shows_text(30, 340, line, kBlue)) fault("\"" + line + "\" is not drawn beside the prompt");
    }

    platform::ScriptSource shadow_;
    Verdict* v_;
    bool exact_;
    int64_t t_ = 0;
    bool first_ = true;
    bool top_ = true;      // the previous poll was the main loop's
    bool locked_ = false;  // the main loop's lock after a colouring
    MouseState previous_;  // what the previous poll gave
    MouseState earlier_;   // and the one before
};

}  // namespace

Verdict run_checked(const std::string& script, const std::string& name, bool exact) {
    Verdict verdict;
    platform::Script parsed = platform::parse_script(script, name);
    exact = exact || parsed.options.exact;  // a script's `exact` line, as rediruv plays it
    reset_all();
    exacto = exact ? 1 : 0;
    auto checker = std::make_unique<Checker>(parsed, &verdict, exact);
    Checker* watch = checker.get();
    platform::set_script(std::move(parsed));
    platform::set_live_source(std::move(checker));
    try {
        Programa();
        verdict.at_salir = true;
        watch->finish();
    } catch (const platform::RunEnded&) {
        verdict.faults.push_back("the script ended before \"Salir\"");
    } catch (const platform::ProgramExit& e) {
        verdict.faults.push_back("the program exited with status " + std::to_string(e.status));
    }
    verdict.ms = platform::now_ms();
    reset_all();
    return verdict;
}
