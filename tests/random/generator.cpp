// SPDX-License-Identifier: MIT
// The session generator. It keeps its own account of where the program stands (main loop or a
// drawing mode, locked or not, busy in a wait until when, which vertices exist) so that a user's
// gestures land where they mean to; a careless gesture is chosen so that its effect on that
// account is known too. Where the account could drift the session stays valid all the same: it
// only aims worse, and its end leaves any mode before "Salir".
#include "random/generator.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

namespace {

struct Pt {
    int x = 0, y = 0;
};

// The command buttons: the columns of their edges, the interior strictly between; y 410 ... 440.
enum class Cmd { None, Nodo, Arista, Colorea, Refresh, Inf, Borrar, Salir };
struct Button {
    Cmd cmd;
    int left, right;
};
constexpr Button kButtons[] = {{Cmd::Borrar, 50, 125},   {Cmd::Nodo, 125, 200},    {Cmd::Arista, 200, 275},
                               {Cmd::Colorea, 275, 350}, {Cmd::Refresh, 350, 425}, {Cmd::Inf, 425, 500},
                               {Cmd::Salir, 500, 575}};
constexpr int kTop = 410, kBottom = 440;
constexpr int kMaxVertices = 30;
constexpr int64_t kNever = INT64_MAX;

const Button& button(Cmd c) {
    for (const Button& b : kButtons)
        if (b.cmd == c) return b;
    std::abort();
}

// The button whose interior holds p, as the main loop tests it.
Cmd hit(Pt p) {
    if (p.y <= kTop || p.y >= kBottom) return Cmd::None;
    for (const Button& b : kButtons)
        if (p.x > b.left && p.x < b.right) return b.cmd;
    return Cmd::None;
}

bool in_area(Pt p) { return p.x > 1 && p.x < 639 && p.y > 27 && p.y < 328; }

Pt clamp_to_area(Pt p) { return {std::clamp(p.x, 2, 638), std::clamp(p.y, 28, 327)}; }

enum class Mode { Top, Vertex, Edge };

class Generator {
public:
    explicit Generator(uint64_t seed) : rng_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

    RandomSession run(uint64_t seed) {
        s_.profile = seed % 3 == 0 ? "user" : seed % 3 == 1 ? "careless" : "full";
        say("random session " + std::to_string(seed) + ", " + s_.profile);
        if (s_.profile == "user") {
            careless_ = 3;
            for (int r = 0, rounds = between(2, 4); r < rounds; r++) round(between(2, 16), r + 1 == rounds);
        } else if (s_.profile == "careless") {
            careless_ = 35;
            for (int r = 0, rounds = between(2, 4); r < rounds; r++) round(between(1, 36), r + 1 == rounds);
        } else {
            careless_ = 8;
            full_round();
            if (chance(50)) {
                command(Cmd::Borrar);
                round(between(2, 8), true);
            }
        }
        if (s_.profile != "user") tantrum();
        finale();
        s_.script = std::move(out_);
        return std::move(s_);
    }

private:
    // Randomness.
    int below(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    bool careless() { return chance(careless_); }

    // Script lines.
    void say(const std::string& comment) { out_ += "# " + comment + "\n"; }
    void line(const std::string& text) { out_ += text + "\n"; }

    void move(Pt p) {
        line("move " + std::to_string(p.x) + " " + std::to_string(p.y));
        pointer_ = p;
    }

    void wait(int64_t ms) {
        if (ms <= 0) return;
        line("wait " + std::to_string(ms));
        // A poll in the wait sees the pointer resting where it is.
        if (std::max(t_ + 1, busy_ + 1) <= t_ + ms) rest(pointer_);
        t_ += ms;
    }

    // A poll without the left button alone: only the drawing modes' "pointer has left" flag moves.
    void rest(Pt p) {
        if ((mode_ == Mode::Vertex && hit(p) != Cmd::Nodo) || (mode_ == Mode::Edge && hit(p) != Cmd::Arista))
            has_left_ = true;
    }

    // What one poll that finds the left button alone down at p does; returns the time of the
    // next poll.
    int64_t poll(Pt p, int64_t tp) {
        switch (mode_) {
            case Mode::Top: {
                Cmd c = hit(p);
                if (c == Cmd::None || (locked_ && c != Cmd::Borrar && c != Cmd::Salir)) return tp + 1;
                switch (c) {
                    case Cmd::Nodo: mode_ = Mode::Vertex, has_left_ = false, last_ = {}; break;
                    case Cmd::Arista: mode_ = Mode::Edge, has_left_ = false, anchor_ = false, last_ = {}; break;
                    case Cmd::Colorea:
                        locked_ = true;
                        s_.colourings++;
                        break;
                    case Cmd::Inf: busy_ = tp + 3000; return busy_ + 1;
                    case Cmd::Borrar:
                        verts_.clear();
                        locked_ = false;
                        break;
                    case Cmd::Salir: ended_ = true; return kNever;
                    default: break;
                }
                return tp + 1;
            }
            case Mode::Vertex:
                if (hit(p) == Cmd::Nodo) {
                    if (!has_left_) return tp + 1;
                    mode_ = Mode::Top;
                    busy_ = tp + 200;
                    return busy_ + 1;
                }
                has_left_ = true;
                if (in_area(p) && p.x != last_.x && p.y != last_.y && static_cast<int>(verts_.size()) < kMaxVertices) {
                    verts_.push_back(p);
                    last_ = p;
                    busy_ = tp + 200;
                    return busy_ + 1;
                }
                return tp + 1;
            case Mode::Edge:
                if (hit(p) == Cmd::Arista) {
                    if (!has_left_) return tp + 1;
                    mode_ = Mode::Top;
                    busy_ = tp + 300;
                    return busy_ + 1;
                }
                has_left_ = true;
                if (in_area(p) && p.x != last_.x && p.y != last_.y) {
                    if (!anchor_) {
                        anchor_ = true;
                        last_ = p;
                        return tp + 1;
                    }
                    s_.segments++;
                    mode_ = Mode::Top;
                    busy_ = tp + 300;
                    return busy_ + 1;
                }
                return tp + 1;
        }
        return tp + 1;
    }

    // The left button alone held from path[0]'s time until release, the pointer following path.
    void held(const std::vector<std::pair<int64_t, Pt>>& path, int64_t release) {
        int64_t tp = std::max(path[0].first, busy_ + 1);  // a press wholly inside a wait is not seen
        size_t i = 0;
        while (tp < release && !ended_) {
            while (i + 1 < path.size() && path[i + 1].first <= tp) ++i;
            tp = poll(path[i].second, tp);
        }
    }

    // A left press at p held hold ms, then a pause.
    void press(Pt p, int hold = 50, int pause = 250) {
        if (hold == 50 && pause == 250) {
            line("click " + std::to_string(p.x) + " " + std::to_string(p.y));
            pointer_ = p;
        } else {
            move(p);
            line("down");
        }
        held({{t_, p}}, t_ + hold);
        if (hold == 50 && pause == 250) {
            t_ += 300;
            rest(p);
        } else {
            wait(hold);
            line("up");
            wait(pause);
        }
    }

    // The user waits until the program polls again.
    void settle() {
        int64_t margin = careless() ? between(1, 30) : between(20, 250);
        wait(std::max<int64_t>(0, busy_ + 1 - t_) + margin);
    }

    // Points.
    Pt inside(Cmd c) {
        const Button& b = button(c);
        if (careless()) return {between(b.left + 1, b.right - 1), between(kTop + 1, kBottom - 1)};
        return {between(b.left + 10, b.right - 10), between(kTop + 5, kBottom - 5)};
    }

    // A point on or just beside an edge of a button: one pixel in, on the edge line, or one out.
    // For "Salir" only the sides that do not end the session.
    Pt beside(Cmd c) {
        const Button& b = button(c);
        for (;;) {
            int d = between(-1, 1);
            Pt p;
            switch (below(4)) {
                case 0: p = {b.left + d, between(kTop + 1, kBottom - 1)}; break;
                case 1: p = {b.right + d, between(kTop + 1, kBottom - 1)}; break;
                case 2: p = {between(b.left + 1, b.right - 1), kTop + d}; break;
                default: p = {between(b.left + 1, b.right - 1), kBottom + d}; break;
            }
            if (hit(p) != Cmd::Salir) return p;
        }
    }

    Pt area_point() { return {between(2, 638), between(28, 327)}; }

    // A placement a user would choose: away from the other vertices, in both coordinates off the
    // last one.
    Pt spread_point() {
        Pt best{};
        int best_gap = -1;
        for (int i = 0; i < 8; i++) {
            Pt p = area_point();
            if (p.x == last_.x || p.y == last_.y) continue;
            int gap = 1000;
            for (Pt v : verts_) gap = std::min(gap, std::max(std::abs(p.x - v.x), std::abs(p.y - v.y)));
            if (gap > best_gap) best = p, best_gap = gap;
        }
        if (best_gap < 0) best = {last_.x % 600 + 20, last_.y % 280 + 30};
        return best;
    }

    Pt near(Pt v, int r) { return clamp_to_area({v.x + between(-r, r), v.y + between(-r, r)}); }

    bool reaches(Pt v, Pt p) { return std::abs(v.x - p.x) < 40 && std::abs(v.y - p.y) < 40; }

    Pt far_from_all() {
        for (int i = 0; i < 50; i++) {
            Pt p = area_point();
            if (std::none_of(verts_.begin(), verts_.end(), [&](Pt v) { return reaches(v, p); })) return p;
        }
        return area_point();
    }

    // A point within reach of two vertices, when two lie close enough.
    Pt near_two() {
        for (size_t a = 0; a < verts_.size(); a++)
            for (size_t b = a + 1; b < verts_.size(); b++) {
                Pt u = verts_[a], v = verts_[b];
                if (std::abs(u.x - v.x) < 79 && std::abs(u.y - v.y) < 79 && chance(30))
                    return {(u.x + v.x) / 2, (u.y + v.y) / 2};
            }
        return verts_.empty() ? area_point()
                              : near(verts_[static_cast<size_t>(below(static_cast<int>(verts_.size())))], 39);
    }

    // Outside the placement area: its border lines, the strip below it, the panel, the title bar,
    // the screen's edges.
    Pt off_area() {
        switch (below(6)) {
            case 0: return {between(0, 639), between(328, 348)};
            case 1: return {below(2) ? between(0, 1) : 639, between(0, 479)};
            case 2: return {between(0, 639), between(0, 27)};
            case 3: return {between(0, 639), between(350, 409)};
            case 4: return {between(0, 639), 479};
            default: return {below(2) ? 0 : 639, below(2) ? 0 : 479};
        }
    }

    Pt vertex_point() {
        if (verts_.empty()) return area_point();
        return verts_[static_cast<size_t>(below(static_cast<int>(verts_.size())))];
    }

    // Gestures.

    // The left button down while the pointer moves along a path: in a mode it places vertices or
    // completes a segment where the program's polls catch it.
    void drag(Pt from, int steps, int step_ms) {
        std::vector<std::pair<int64_t, Pt>> path{{t_, from}};
        move(from);
        line("down");
        Pt p = from;
        int64_t t = t_;
        int dx = between(-30, 30), dy = between(-20, 20);
        for (int i = 0; i < steps; i++) {
            t += step_ms;
            // Above the buttons, where a held press in the main loop does nothing.
            p = {std::clamp(p.x + dx + between(-3, 3), 0, 639), std::clamp(p.y + dy + between(-3, 3), 0, 400)};
            path.push_back({t, p});
        }
        for (size_t i = 1; i < path.size(); i++) {
            wait(path[i].first - path[i - 1].first);
            move(path[i].second);
        }
        held(path, t_ + step_ms);
        wait(step_ms);
        line("up");
        wait(between(1, 300));
    }

    // Both buttons, the right one, the middle one: none of these is the left button alone. Now and
    // then the other buttons are let go first, and the left one held alone is a left press.
    void other_buttons(Pt p) {
        move(p);
        static const int kStates[] = {3, 2, 4, 5, 6, 7};
        int state = kStates[below(6)];
        line("buttons " + std::to_string(state));
        wait(between(20, 400));
        if ((state & 1) && chance(30)) {
            line("buttons 1");
            held({{t_, p}}, t_ + 50);
            wait(50);
        }
        line("buttons 0");
        wait(between(1, 200));
    }

    // Presses that fall wholly inside the program's wait: not seen.
    void lost_presses() {
        for (int n = between(1, 3); n > 0 && busy_ - t_ > 80; n--) {
            Pt p = chance(50) ? inside(static_cast<Cmd>(between(1, 6))) : area_point();
            move(p);
            line("down");
            wait(between(5, std::min<int64_t>(40, busy_ - t_ - 30)));
            line("up");
            wait(between(1, 20));
        }
    }

    // A press on a button, as a user or a careless one does it.
    void command(Cmd c) {
        settle();
        if (!careless()) {
            press(inside(c));
        } else if (c == Cmd::Refresh || c == Cmd::Borrar) {
            // Each poll of a held press runs them again; a short hold is enough to see it.
            press(chance(50) ? inside(c) : beside_inside(c), between(1, 30), between(1, 250));
        } else if (c == Cmd::Inf || c == Cmd::Colorea) {
            press(chance(70) ? inside(c) : beside_inside(c), between(50, 4000), between(1, 250));
        } else {
            press(inside(c), between(50, 900), between(1, 250));
        }
        if (c == Cmd::Inf && mode_ == Mode::Top) {
            if (careless()) lost_presses();
            wait(std::max<int64_t>(0, busy_ + 1 - t_) + between(1, 300));
        }
    }

    // A point one pixel inside an edge of button c.
    Pt beside_inside(Cmd c) {
        const Button& b = button(c);
        switch (below(4)) {
            case 0: return {b.left + 1, between(kTop + 1, kBottom - 1)};
            case 1: return {b.right - 1, between(kTop + 1, kBottom - 1)};
            case 2: return {between(b.left + 1, b.right - 1), kTop + 1};
            default: return {between(b.left + 1, b.right - 1), kBottom - 1};
        }
    }

    // Back to the main loop from either drawing mode.
    void leave_mode() {
        for (int tries = 0; mode_ != Mode::Top && tries < 4; tries++) {
            Cmd own = mode_ == Mode::Vertex ? Cmd::Nodo : Cmd::Arista;
            settle();
            if (!has_left_) {
                move({between(2, 638), between(330, 345)});
                wait(between(2, 40));
            }
            press(inside(own));
        }
    }

    // A careless gesture in the main loop. With `harmless`, nothing that clears or colours.
    void careless_top(bool harmless) {
        settle();
        switch (below(6)) {
            case 0: {  // on and beside the buttons' edges
                for (int n = between(1, 6); n > 0; n--) {
                    Pt p = beside(static_cast<Cmd>(between(1, 7)));
                    Cmd c = hit(p);
                    if (harmless && (c == Cmd::Borrar || c == Cmd::Colorea)) continue;
                    press(p);
                    if (mode_ != Mode::Top) leave_mode();
                    settle();
                }
                break;
            }
            case 1: {  // other buttons on a button or in the drawing
                Pt p = chance(50) ? inside(static_cast<Cmd>(between(1, 6))) : area_point();
                if (harmless && (hit(p) == Cmd::Borrar || hit(p) == Cmd::Colorea)) p = area_point();
                other_buttons(p);
                if (mode_ != Mode::Top) leave_mode();
                break;
            }
            case 2: {  // off the screen's edges, pressing there
                for (int n = between(2, 6); n > 0; n--) {
                    Pt p = off_area();
                    if (chance(40)) press(p, between(1, 200), between(1, 100));
                    else move(p), wait(between(1, 100));
                }
                break;
            }
            case 3: {  // wandering without a press
                for (int n = between(2, 10); n > 0; n--) move({between(0, 639), between(0, 479)}), wait(between(1, 60));
                move({between(2, 638), between(330, 345)});
                wait(1);
                break;
            }
            case 4: {  // a burst of one command
                static const Cmd kBursts[] = {Cmd::Refresh, Cmd::Inf, Cmd::Borrar, Cmd::Colorea};
                Cmd c = kBursts[below(harmless ? 2 : 4)];
                for (int n = between(2, 4); n > 0; n--) command(c);
                break;
            }
            default: {  // a drag across the drawing: nothing happens in the main loop
                Pt from = area_point();
                drag(from, between(2, 12), between(5, 80));
                break;
            }
        }
    }

    // One run of the vertex mode placing k vertices (past 30 refused).
    void vertex_run(int k) {
        command(Cmd::Nodo);
        if (mode_ != Mode::Vertex) return;
        say("vertex mode, " + std::to_string(k) + " placements");
        for (int i = 0; i < k && mode_ == Mode::Vertex; i++) {
            settle();
            if (!careless()) {
                Pt p = spread_point();
                s_.vertex_clicks++;
                press(p);
                continue;
            }
            switch (below(8)) {
                case 0: {  // same row or column as the last vertex: refused
                    Pt p = chance(50) ? Pt{last_.x, between(28, 327)} : Pt{between(2, 638), last_.y};
                    press(in_area(p) ? p : area_point());
                    break;
                }
                case 1:  // on top of another vertex
                    s_.vertex_clicks++;
                    press(near(vertex_point(), 12));
                    break;
                case 2: {  // the placement area's border: on it (refused) or one pixel in
                    static const Pt kBorder[] = {{1, 100}, {639, 200}, {300, 27}, {400, 328},
                                                 {2, 28},  {638, 327}, {2, 327},  {638, 28}};
                    press(kBorder[below(8)]);
                    break;
                }
                case 3:  // off the screen's edges, or elsewhere off the area
                    press(off_area(), between(20, 300), between(1, 250));
                    break;
                case 4: {  // a quick second press inside the wait after a placement (not seen), or
                           // the press held across that wait (the same spot again: nothing)
                    s_.vertex_clicks++;
                    if (chance(50)) {
                        press(spread_point());
                        lost_presses();
                    } else {
                        press(spread_point(), between(210, 700), between(1, 250));
                    }
                    break;
                }
                case 5:  // a press held while the pointer wanders
                    s_.vertex_clicks++;
                    drag(spread_point(), between(2, 8), chance(50) ? between(210, 400) : between(5, 60));
                    break;
                case 6:  // a press on another button: nothing but it counts as having left "Nodo"
                    press(inside(static_cast<Cmd>(between(2, 6))));
                    break;
                default: other_buttons(area_point()); break;
            }
        }
        if (mode_ == Mode::Vertex && careless()) {
            // Held across the wait after leaving: the main loop sees "Nodo" again.
            settle();
            if (!has_left_) move({300, 340}), wait(2);
            press(inside(Cmd::Nodo), between(260, 600), between(1, 250));
        }
        leave_mode();
    }

    enum class End { Vertex, Two, None, Off };

    // One visit of the edge mode drawing a segment with ends near vertices, near two of them,
    // near none, or off the placement area.
    void edge(End first, End second, int reach) {
        command(Cmd::Arista);
        if (mode_ != Mode::Edge) return;
        auto end_point = [&](End kind) {
            switch (kind) {
                case End::Vertex: return near(vertex_point(), reach);
                case End::Two: return near_two();
                case End::None: return far_from_all();
                default: return off_area();
            }
        };
        Pt p = end_point(first);
        press(p);
        for (int tries = 0; mode_ == Mode::Edge && !anchor_ && tries < 3; tries++) press(near(p, 20));
        if (mode_ != Mode::Edge) return;
        Pt q = end_point(second);
        for (int tries = 0; (q.x == last_.x || q.y == last_.y) && tries < 10 && !careless(); tries++)
            q = end_point(second);
        if (careless() && chance(30)) {
            drag(q, between(1, 5), between(2, 40));
        } else if (careless() && chance(30)) {
            press(q, between(310, 700), between(1, 250));  // held across the wait after the segment
        } else {
            press(q);
        }
        if (mode_ == Mode::Edge && chance(60)) {
            Pt r = near(vertex_point(), reach);
            if (r.x != last_.x && r.y != last_.y) press(r);
        }
        if (mode_ == Mode::Edge) {
            if (careless()) {
                // Held across the wait after leaving: the main loop sees "Arista" again.
                settle();
                press(inside(Cmd::Arista), between(310, 700), between(1, 250));
            }
            leave_mode();
        }
    }

    End end_kind() {
        int r = below(100);
        int odd = careless_ >= 30 ? 40 : 10;
        if (r >= odd) return End::Vertex;
        return static_cast<End>(1 + r % 3);
    }

    // Presses on what a locked main loop ignores, then maybe a clear.
    void locked_pokes() {
        for (int n = between(1, 5); n > 0; n--) {
            Cmd c = static_cast<Cmd>(between(1, 5));
            if (careless()) command(c);
            else settle(), press(inside(c));
        }
    }

    // A drawing of about n vertices and its edges, maybe coloured, maybe cleared.
    void round(int n, bool last) {
        say("a drawing of " + std::to_string(n) + " vertices");
        for (int left = n; left > 0;) {
            int k = std::min(left, between(1, 12));
            vertex_run(k);
            left -= k;
            for (int e = between(0, 3); e > 0 && verts_.size() >= 2; e--) edge(end_kind(), end_kind(), 25);
            if (careless()) careless_top(false);
        }
        if (locked_) command(Cmd::Borrar);
        int edges =
            verts_.size() < 2 ? 0 : between(static_cast<int>(verts_.size()) - 1, 2 * static_cast<int>(verts_.size()));
        for (int e = 0; e < edges; e++) {
            edge(end_kind(), end_kind(), careless_ >= 30 ? 39 : 25);
            if (careless()) careless_top(false);
            if (chance(5)) command(Cmd::Refresh);
            if (chance(3)) command(Cmd::Inf);
            if (locked_) command(Cmd::Borrar);
        }
        if (chance(30)) command(Cmd::Refresh);
        if (chance(15)) command(Cmd::Inf);
        if (chance(85)) {
            command(Cmd::Colorea);
            if (careless() || chance(20)) locked_pokes();
            if (careless()) command(Cmd::Colorea);  // locked: nothing
        }
        if (!last || chance(50)) command(Cmd::Borrar);
    }

    // 30 vertices on a grid whose reach squares leave every vertex its own ends, more clicks past
    // 30, then more than 127 distinct edges (a clique among them), coloured.
    void full_round() {
        say("a full drawing: 30 vertices and more, more than 127 segments");
        std::vector<Pt> grid;
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 8; c++) grid.push_back({40 + 80 * c + 3 * r, 50 + 80 * r + 3 * c});
        std::shuffle(grid.begin(), grid.end(), rng_);
        command(Cmd::Nodo);
        if (mode_ != Mode::Vertex) leave_mode(), command(Cmd::Nodo);
        Pt before{};
        size_t placed = 0;
        for (size_t i = 0; i < grid.size() && placed < size_t{kMaxVertices} + 2; i++) {
            if (grid[i].x == before.x || grid[i].y == before.y) continue;
            settle();
            s_.vertex_clicks++;
            press(grid[i]);
            before = grid[i];
            placed++;
        }
        for (int extra = between(1, 4); extra > 0; extra--) {
            settle();
            s_.vertex_clicks++;
            press(spread_point());
        }
        leave_mode();

        const int n = static_cast<int>(verts_.size());
        std::vector<std::pair<int, int>> pairs;
        const int clique = between(5, std::min(n, 17));
        for (int a = 0; a < clique; a++)
            for (int b = a + 1; b < clique; b++) pairs.push_back({a, b});
        std::vector<std::pair<int, int>> rest;
        for (int a = 0; a < n; a++)
            for (int b = std::max(a + 1, clique); b < n; b++) rest.push_back({a, b});
        std::shuffle(rest.begin(), rest.end(), rng_);
        const size_t wanted = static_cast<size_t>(between(128, 150));
        for (size_t i = 0; pairs.size() < wanted && i < rest.size(); i++) pairs.push_back(rest[i]);
        std::shuffle(pairs.begin(), pairs.end(), rng_);
        say(std::to_string(pairs.size()) + " edges, a clique on " + std::to_string(clique));
        for (auto [a, b] : pairs) {
            command(Cmd::Arista);
            if (mode_ != Mode::Edge) continue;
            Pt u = verts_[static_cast<size_t>(a)], v = verts_[static_cast<size_t>(b)];
            press(near(u, 8));
            Pt q = near(v, 8);
            while (q.x == last_.x || q.y == last_.y) q = near(v, 8);
            press(q);
            leave_mode();
            if (careless()) careless_top(true);
            if (chance(2)) command(Cmd::Refresh);
        }
        if (locked_) return;
        command(Cmd::Colorea);
        locked_pokes();
    }

    // Anywhere on the screen but "Salir", without a look: only the end follows, and it leaves
    // whatever mode this left the program in, so no account of the program is kept here.
    Pt anywhere() {
        for (;;) {
            Pt p;
            switch (below(5)) {
                case 0:
                case 1: p = {between(40, 590), between(405, 445)}; break;  // the button row
                case 2:
                case 3: p = area_point(); break;
                default: p = {between(0, 639), between(0, 479)}; break;
            }
            if (hit(p) != Cmd::Salir) return p;
        }
    }

    void tantrum() {
        say("a tantrum");
        for (int n = between(20, 150); n > 0; n--) {
            switch (below(7)) {
                case 0:
                case 1: {
                    Pt p = anywhere();
                    line("move " + std::to_string(p.x) + " " + std::to_string(p.y));
                    break;
                }
                case 2: line(chance(50) ? "down" : "up"); break;
                case 3: line("buttons " + std::to_string(below(8))); break;
                case 4: {
                    Pt p = anywhere();
                    line("click " + std::to_string(p.x) + " " + std::to_string(p.y));
                    break;
                }
                default: line("wait " + std::to_string(chance(5) ? between(300, 3500) : between(1, 120))); break;
            }
        }
    }

    // Out of whatever mode the program is in, then "Salir". Each step acts only where it should:
    // in the main loop the first "Salir" ends the session; in the vertex mode "Nodo" leaves it; in
    // the edge mode "Arista" does.
    void finale() {
        say("the end");
        line("buttons 0");
        wait(std::max<int64_t>(0, busy_ + 1 - t_) + 3100);
        for (int round = 0; round < 2; round++) {
            Pt at_salir = inside(Cmd::Salir);
            if (round == 0 && chance(50)) at_salir = beside_inside(Cmd::Salir);
            line("click " + std::to_string(at_salir.x) + " " + std::to_string(at_salir.y));
            line("wait 400");
            line("click 160 425");
            line("wait 400");
            line("click 540 425");
            line("wait 400");
            line("click 240 425");
            line("wait 400");
        }
        line("click 540 425");
        line("wait 400");
    }

    std::mt19937_64 rng_;
    RandomSession s_;
    std::string out_;
    int64_t t_ = 0;      // script time
    int64_t busy_ = -1;  // the program waits until then and polls again just after
    Mode mode_ = Mode::Top;
    bool locked_ = false, has_left_ = false, anchor_ = false, ended_ = false;
    Pt last_{};  // vertex mode: the last vertex of this run; edge mode: the anchor
    Pt pointer_{};
    std::vector<Pt> verts_;  // the drawing's vertices as far as the generator can tell
    int careless_ = 0;       // percent of gestures done carelessly
};

}  // namespace

RandomSession random_session(uint64_t seed) { return Generator(seed).run(seed); }
