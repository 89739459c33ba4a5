// SPDX-License-Identifier: MIT
// Vertices stepped aside where that makes a drawing more readable: each move weighed by what the
// vertex adds to the drawing's unreadability, counted again for that vertex alone.
#include "platform/layout/untangling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/layout/placement.h"
#include "platform/layout/readability.h"

namespace platform {

namespace {

// Centres nearer than this crowd each other: their segments' ends must step aside.
constexpr double kRoom = 56;

// What a vertex at a place adds to a drawing's unreadability while untangling: its trouble, the
// edges passing near a vertex they do not join that have it for an end or for that vertex (100
// each) and how far it crowds the others (up to kRoom each, the nearer the more); and the
// crossings of its edges (10 each).
struct Cost {
    double trouble = 0, crossings = 0;
    double total() const { return trouble + crossings; }
};

// A drawing being untangled: its centres, and each edge's ends, as arrays of coordinates. While a
// vertex tries places, its own edges' ends follow it: each then passes through its own end (counted
// and taken off again) and meets the edges it shares that end with only there (never a crossing).
class Untangling {
public:
    // through: what an edge passing through the circle of a vertex it does not join costs on top
    // of the 100 of passing near it.
    Untangling(std::vector<Pixel>* points, const Graph& graph, double through)
        : points_(*points), graph_(graph), through_(through), edges_of_(graph.n), xs_(graph.n), ys_(graph.n) {
        for (int v = 0; v < graph.n; ++v) xs_[v] = points_[v].x, ys_[v] = points_[v].y;
        const size_t m = graph.edges.size();
        ax_.resize(m), ay_.resize(m), bx_.resize(m), by_.resize(m), boxes_.resize(m);
        for (size_t e = 0; e < m; ++e) {
            auto [u, v] = graph.edges[e];
            edges_of_[u].push_back({static_cast<int>(e), v});
            edges_of_[v].push_back({static_cast<int>(e), u});
            ax_[e] = points_[u].x, ay_[e] = points_[u].y, bx_[e] = points_[v].x, by_[e] = points_[v].y;
            boxes_[e] = Span(ax_[e], ay_[e], bx_[e], by_[e]);
        }
    }

    // What w costs at p; the count stops once it reaches bound, since a move that costs that much
    // is not taken anyway.
    Cost cost_at(int w, Pixel p, double bound) {
        place(w, p.x, p.y);
        Cost cost;
        for (int x = 0; x < graph_.n; ++x) {
            const double d = squared(p, points_[x]);
            if (x != w && d < kRoom * kRoom) cost.trouble += kRoom - std::sqrt(d);
        }
        // Other edges near w, less w's own, which pass through it.
        cost.trouble += weigh(edges_near(p.x, p.y), static_cast<int>(edges_of_[w].size()));
        if (cost.total() < bound)
            for (const End& end : edges_of_[w]) {
                // Less the edge's own two ends.
                cost.trouble += weigh(vertices_near(p.x, p.y, xs_[end.vertex], ys_[end.vertex]), 2);
                if (cost.total() >= bound) break;
            }
        if (cost.total() < bound)
            for (const End& end : edges_of_[w]) {
                cost.crossings += 10 * crossings(p.x, p.y, xs_[end.vertex], ys_[end.vertex]);
                if (cost.total() >= bound) break;
            }
        place(w, points_[w].x, points_[w].y);
        return cost;
    }

    // Whether p is a place for w: in the margin box, out of the others' reach.
    bool free_for(int w, Pixel p) const {
        if (!kMargin.holds(p)) return false;
        for (int x = 0; x < graph_.n; ++x)
            if (x != w && chebyshev(p, points_[x]) < kApart) return false;
        return true;
    }

    // The middle of w's neighbours, or where it is without them.
    Pixel middle_of_neighbours(int w) const {
        if (edges_of_[w].empty()) return points_[w];
        long x = 0, y = 0;
        for (const End& end : edges_of_[w]) x += points_[end.vertex].x, y += points_[end.vertex].y;
        const long k = static_cast<long>(edges_of_[w].size());
        return {static_cast<int>(x / k), static_cast<int>(y / k)};
    }

    // Whether an edge passes through the circle of a vertex it does not join, with w for an end
    // or for that vertex.
    bool passed_through(int w) const {
        int through = edges_near(xs_[w], ys_[w]).through - static_cast<int>(edges_of_[w].size());
        for (const End& end : edges_of_[w])
            through += vertices_near(xs_[w], ys_[w], xs_[end.vertex], ys_[end.vertex]).through - 2;
        return through > 0;
    }

    void move(int w, Pixel p) {
        points_[w] = p;
        place(w, p.x, p.y);
    }

private:
    struct End {
        int edge, vertex;  // an edge of a vertex, and its other end
    };

    // Vertex w's coordinates in the arrays, its own and its edges'.
    void place(int w, double x, double y) {
        xs_[w] = x, ys_[w] = y;
        for (const End& end : edges_of_[w]) {
            if (graph_.edges[end.edge].first == w) {
                ax_[end.edge] = x, ay_[end.edge] = y;
            } else {
                bx_[end.edge] = x, by_[end.edge] = y;
            }
            boxes_[end.edge] = Span(ax_[end.edge], ay_[end.edge], bx_[end.edge], by_[end.edge]);
        }
    }

    // The box a segment spans, which most questions about it answer first.
    struct Span {
        double left = 0, right = 0, top = 0, bottom = 0;
        Span() = default;
        Span(double ax, double ay, double bx, double by)
            : left(std::min(ax, bx)), right(std::max(ax, bx)), top(std::min(ay, by)), bottom(std::max(ay, by)) {}
        bool near(double x, double y) const {
            return x > left - kNear && x < right + kNear && y > top - kNear && y < bottom + kNear;
        }
        bool meets(const Span& o) const {
            return !(right < o.left || o.right < left || bottom < o.top || o.bottom < top);
        }
    };

    // Pairs of a segment and a vertex it passes near, and of those it passes through.
    struct Passing {
        int near = 0, through = 0;
        void add(double px, double py, double ax, double ay, double bx, double by) {
            if (beyond(px, py, ax, ay, bx, by, kNear)) return;
            const double d = squared_to_segment(px, py, ax, ay, bx, by);
            near += d < kNear * kNear, through += d < kThrough * kThrough;
        }
    };

    // What passing costs, less `own` pairs of a segment and its own end, which count as both.
    double weigh(Passing passing, int own) const {
        return 100.0 * (passing.near - own) + through_ * (passing.through - own);
    }

    // The edges that pass near (x, y).
    Passing edges_near(double x, double y) const {
        Passing passing;
        for (size_t e = 0; e < ax_.size(); ++e)
            if (boxes_[e].near(x, y)) passing.add(x, y, ax_[e], ay_[e], bx_[e], by_[e]);
        return passing;
    }

    // The vertices that segment ab passes near.
    Passing vertices_near(double ax, double ay, double bx, double by) const {
        Passing passing;
        const Span span(ax, ay, bx, by);
        for (size_t v = 0; v < xs_.size(); ++v)
            if (span.near(xs_[v], ys_[v])) passing.add(xs_[v], ys_[v], ax, ay, bx, by);
        return passing;
    }

    // Edges that segment ab crosses.
    int crossings(double ax, double ay, double bx, double by) const {
        const Span span(ax, ay, bx, by);
        int count = 0;
        for (size_t e = 0; e < ax_.size(); ++e)
            if (span.meets(boxes_[e])) count += crosses(ax, ay, bx, by, ax_[e], ay_[e], bx_[e], by_[e]);
        return count;
    }

    std::vector<Pixel>& points_;
    const Graph& graph_;
    const double through_;
    std::vector<std::vector<End>> edges_of_;
    std::vector<double> xs_, ys_;            // the centres
    std::vector<double> ax_, ay_, bx_, by_;  // each edge's ends
    std::vector<Span> boxes_;
};

}  // namespace

// A layout of the program's own, made easier to read: each vertex in trouble in turn moves a
// step in one of eight directions, from where it is or from the middle of its neighbours,
// where that lowers what it adds to the unreadability, staying in the margin box and out of
// the others' reach, until no vertex moves. A graph of more than 4 edges a vertex (a planar one
// has fewer than 3) is crossed however it is drawn, and left as it is.
void untangle(std::vector<Pixel>* points, const Graph& graph) {
    constexpr int kRounds = 40;
    constexpr int kSteps[] = {8, 16, 32, 64, 128};
    if (static_cast<int>(graph.edges.size()) > 4 * graph.n) return;
    Untangling u(points, graph, 0);
    // A vertex that found no better place is not asked again until some vertex has moved.
    long moves = 0;
    std::vector<long> stayed_after(graph.n, -1);
    for (int round = 0; round < kRounds; ++round) {
        bool moved = false;
        for (int w = 0; w < graph.n; ++w) {
            if (stayed_after[w] == moves) continue;
            const Pixel here = (*points)[w];
            const Cost now = u.cost_at(w, here, std::numeric_limits<double>::max());
            if (now.trouble == 0) continue;
            double best = now.total();
            Pixel to = here;
            auto try_at = [&](Pixel p) {
                if (p == here || !u.free_for(w, p)) return;
                const double then = u.cost_at(w, p, best).total();
                if (then < best - 1e-9) best = then, to = p;
            };
            // Steps from where it is, and from the middle of its neighbours.
            const Pixel middle = u.middle_of_neighbours(w);
            if (middle != here) try_at(middle);
            for (int step : kSteps)
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) {
                        try_at({here.x + dx * step, here.y + dy * step});
                        if (step <= 32) try_at({middle.x + dx * step, middle.y + dy * step});
                    }
            if (to != here) {
                u.move(w, to), moved = true, ++moves;
            } else {
                stayed_after[w] = moves;
            }
        }
        if (!moved) return;
    }
}

// Each vertex that an edge passes through, or whose edges pass through others' circles, moved to
// the place of a grid over the whole margin box that lowers what it adds the most, a pass through
// weighing more than the crossings a move can add; a few rounds.
void relieve(std::vector<Pixel>* points, const Graph& graph) {
    constexpr int kRounds = 8, kGrid = 12;
    constexpr double kThroughCost = 1000;
    Untangling u(points, graph, kThroughCost);
    for (int round = 0; round < kRounds; ++round) {
        bool moved = false;
        for (int w = 0; w < graph.n; ++w) {
            if (!u.passed_through(w)) continue;
            const Pixel here = (*points)[w];
            double best = u.cost_at(w, here, std::numeric_limits<double>::max()).total();
            Pixel to = here;
            for (int y = kMargin.top; y <= kMargin.bottom; y += kGrid)
                for (int x = kMargin.left; x <= kMargin.right; x += kGrid) {
                    const Pixel p{x, y};
                    if (p == here || !u.free_for(w, p)) continue;
                    const double then = u.cost_at(w, p, best).total();
                    if (then < best - 1e-9) best = then, to = p;
                }
            if (to != here) u.move(w, to), moved = true;
        }
        if (!moved) break;
    }
}

}  // namespace platform
