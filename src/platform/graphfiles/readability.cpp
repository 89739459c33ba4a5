// SPDX-License-Identifier: MIT
// How readable a drawing of a graph is, and vertices stepped aside where that makes it more so.
// Every value is exact in doubles or rounded by IEEE rules, the same in every build.
#include "platform/graphfiles/readability.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/graphfiles/placement.h"
#include "platform/graphfiles/portable_math.h"

namespace platform {

namespace {

// A segment nearer than this to a centre seems to touch the vertex's circle (radius 17).
constexpr double kNear = 26;
// A segment nearer than this runs into the circle, or along its outline: it reads as an edge.
constexpr double kThrough = 18;

// The square of the distance from p to segment ab. Coordinates are whole pixels, so a segment's
// squared length is 0 or at least 1, and dividing by at least 1 changes nothing else.
double squared_to_segment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / std::max(dx * dx + dy * dy, 1.0), 0.0, 1.0);
    const double x = ax + t * dx - px, y = ay + t * dy - py;
    return x * x + y * y;
}

double squared_to_segment(Pixel p, Pixel a, Pixel b) { return squared_to_segment(p.x, p.y, a.x, a.y, b.x, b.y); }

// Whether p lies farther than margin outside the box that a and b span: then no nearer to ab.
bool beyond(double px, double py, double ax, double ay, double bx, double by, double margin) {
    return px <= std::min(ax, bx) - margin || px >= std::max(ax, bx) + margin || py <= std::min(ay, by) - margin ||
           py >= std::max(ay, by) + margin;
}

// Which side of the line through a and b point p lies on, times a length: exact in doubles.
double side(double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Whether segments ab and cd, whose boxes meet, cross at a point inside both (not at an end:
// edges with an end in common meet there, and a segment through a vertex's centre is counted as
// passing near it).
bool crosses(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    return side(ax, ay, bx, by, cx, cy) * side(ax, ay, bx, by, dx, dy) < 0 &&
           side(cx, cy, dx, dy, ax, ay) * side(cx, cy, dx, dy, bx, by) < 0;
}

// Whether segments ab and cd cross at a point inside both.
bool cross(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    if (std::max(ax, bx) < std::min(cx, dx) || std::max(cx, dx) < std::min(ax, bx) ||
        std::max(ay, by) < std::min(cy, dy) || std::max(cy, dy) < std::min(ay, by))
        return false;
    return crosses(ax, ay, bx, by, cx, cy, dx, dy);
}

}  // namespace

int edge_crossings(const std::vector<Pixel>& points, const Graph& graph) {
    int count = 0;
    for (size_t i = 0; i < graph.edges.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            auto [a, b] = graph.edges[i];
            auto [c, d] = graph.edges[j];
            if (a != c && a != d && b != c && b != d)
                count += cross(points[a].x, points[a].y, points[b].x, points[b].y, points[c].x, points[c].y,
                               points[d].x, points[d].y);
        }
    return count;
}

std::vector<Segment> centre_lines(const std::vector<Pixel>& points, const Graph& graph) {
    std::vector<Segment> lines;
    lines.reserve(graph.edges.size());
    for (auto [u, v] : graph.edges) lines.push_back({points[u], points[v]});
    return lines;
}

// How hard a drawing is to read, the lower the better: each edge that passes near a vertex it
// does not join (it looks joined) 100, each crossing (`crossed`, which turning and framing
// keep) 10, and three shortfalls, each a fraction of what is wanted: up to 60 for the
// narrowest angle between two edges at a vertex against 30 degrees (edges that seem to run
// together), up to 30 for the closest two centres against an even spread over the area (at
// most 64 pixels) and up to 30 for the nearest an edge comes to a vertex it does not join
// against 40 pixels.
double unreadability(const std::vector<Pixel>& points, const std::vector<Segment>& lines, const Graph& graph,
                     int crossed) {
    const int n = graph.n;
    double closest = std::numeric_limits<double>::max();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j) closest = std::min(closest, squared(points[i], points[j]));
    const double spread = std::min(64.0, 0.8 * std::sqrt(kMargin.width() * kMargin.height() / n));

    std::vector<std::vector<double>> angles(n);
    for (auto [u, v] : graph.edges) {
        const double a = angle_of(points[v].x - points[u].x, points[v].y - points[u].y);
        angles[u].push_back(a);
        angles[v].push_back(a > 0 ? a - std::numbers::pi : a + std::numbers::pi);
    }
    double narrowest = 2 * std::numbers::pi;
    for (std::vector<double>& at : angles) {
        if (at.size() < 2) continue;
        std::sort(at.begin(), at.end());
        for (size_t k = 0; k < at.size(); ++k) {
            const double next = k + 1 < at.size() ? at[k + 1] : at[0] + 2 * std::numbers::pi;
            narrowest = std::min(narrowest, next - at[k]);
        }
    }

    std::vector<double> xs(n), ys(n);
    for (int w = 0; w < n; ++w) xs[w] = points[w].x, ys[w] = points[w].y;
    int near = 0;
    constexpr int kClearance = 40;
    double clearance = kClearance * kClearance;  // farther counts the same
    for (size_t e = 0; e < graph.edges.size(); ++e) {
        const auto [u, v] = graph.edges[e];
        const double ax = lines[e].from.x, ay = lines[e].from.y, bx = lines[e].to.x, by = lines[e].to.y;
        double least = clearance;
        for (int w = 0; w < n; ++w) {
            if (w == u || w == v || beyond(xs[w], ys[w], ax, ay, bx, by, kClearance)) continue;
            const double d = squared_to_segment(xs[w], ys[w], ax, ay, bx, by);
            near += d < kNear * kNear, least = std::min(least, d);
        }
        clearance = least;
    }

    auto shortfall = [](double seen, double wanted) { return 1 - std::min(1.0, seen / wanted); };
    return 100.0 * near + 10.0 * crossed + (n > 1 ? 30 * shortfall(std::sqrt(closest), spread) : 0) +
           60 * shortfall(narrowest, std::numbers::pi / 6) + 30 * shortfall(std::sqrt(clearance), kClearance);
}

int passes_through(const GraphLayout& drawn, const Graph& graph) {
    int count = 0;
    for (size_t e = 0; e < graph.edges.size(); ++e)
        for (int w = 0; w < graph.n; ++w)
            if (w != graph.edges[e].first && w != graph.edges[e].second)
                count += squared_to_segment(drawn.vertices[w], drawn.segments[e].from, drawn.segments[e].to) <
                         kThrough * kThrough;
    return count;
}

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
