// SPDX-License-Identifier: MIT
// How readable a drawing of a graph is, and vertices stepped aside where that makes it more so.
#include "platform/graphfiles/readability.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/graphfiles/placement.h"

namespace platform {

namespace {

// The square of the distance from w to segment ab (squares: this is the layout's inner loop).
double squared_to_segment(Pixel w, Pixel a, Pixel b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((w.x - a.x) * dx + (w.y - a.y) * dy) / length, 0.0, 1.0) : 0;
    const double x = a.x + t * dx - w.x, y = a.y + t * dy - w.y;
    return x * x + y * y;
}

// A segment nearer than this to a centre seems to touch the vertex's circle (radius 17).
constexpr double kNear = 26;

// Whether segments ab and cd cross at a point inside both.
bool cross(Pixel a, Pixel b, Pixel c, Pixel d) {
    auto side = [](Pixel p, Pixel q, Pixel r) {
        const long turn = long{q.x - p.x} * (r.y - p.y) - long{q.y - p.y} * (r.x - p.x);
        return (turn > 0) - (turn < 0);
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

}  // namespace

int edge_crossings(const std::vector<Pixel>& points, const Graph& graph) {
    int count = 0;
    for (size_t i = 0; i < graph.edges.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            auto [a, b] = graph.edges[i];
            auto [c, d] = graph.edges[j];
            if (a != c && a != d && b != c && b != d) count += cross(points[a], points[b], points[c], points[d]);
        }
    return count;
}

// How hard a drawing is to read, the lower the better: each edge that passes near a vertex it
// does not join (it looks joined) 100, each crossing (`crossed`, which turning and framing
// keep) 10, and three shortfalls, each a fraction of what is wanted: up to 60 for the
// narrowest angle between two edges at a vertex against 30 degrees (edges that seem to run
// together), up to 30 for the closest two centres against an even spread over the area (at
// most 64 pixels) and up to 30 for the nearest an edge comes to a vertex it does not join
// against 40 pixels.
double unreadability(const std::vector<Pixel>& points, const Graph& graph, int crossed) {
    const int n = graph.n;
    double closest = std::numeric_limits<double>::max();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j) closest = std::min(closest, squared(points[i], points[j]));
    const double spread = std::min(64.0, 0.8 * std::sqrt(kMargin.width() * kMargin.height() / n));

    std::vector<std::vector<double>> angles(n);
    for (auto [u, v] : graph.edges) {
        const double a = std::atan2(points[v].y - points[u].y, points[v].x - points[u].x);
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

    int near = 0;
    constexpr int kClearance = 40;
    double clearance = kClearance * kClearance;  // farther counts the same
    for (auto [u, v] : graph.edges) {
        const Pixel a = points[u], b = points[v];
        const int left = std::min(a.x, b.x) - kClearance, right = std::max(a.x, b.x) + kClearance;
        const int top = std::min(a.y, b.y) - kClearance, bottom = std::max(a.y, b.y) + kClearance;
        for (int w = 0; w < n; ++w) {
            const Pixel p = points[w];
            if (w != u && w != v && p.x > left && p.x < right && p.y > top && p.y < bottom) {
                const double d = squared_to_segment(p, a, b);
                near += d < kNear * kNear, clearance = std::min(clearance, d);
            }
        }
    }

    auto shortfall = [](double seen, double wanted) { return 1 - std::min(1.0, seen / wanted); };
    return 100.0 * near + 10.0 * crossed + (n > 1 ? 30 * shortfall(std::sqrt(closest), spread) : 0) +
           60 * shortfall(narrowest, std::numbers::pi / 6) + 30 * shortfall(std::sqrt(clearance), kClearance);
}

namespace {

// Centres nearer than this crowd each other: their segments' ends must step aside.
constexpr double kRoom = 56;

// What vertex w at p adds to a drawing's unreadability: its trouble, the edges passing near a
// vertex they do not join that have w for an end or for that vertex (100 each) and how far w
// crowds the others; and the crossings of w's edges (10 each).
struct Cost {
    double trouble = 0, crossings = 0;
    double total() const { return trouble + crossings; }
};

Cost cost_at(const std::vector<Pixel>& points, const Graph& graph, int w, Pixel p) {
    auto at = [&](int v) { return v == w ? p : points[v]; };
    Cost cost;
    for (auto [u, v] : graph.edges) {
        if (u != w && v != w) {
            cost.trouble += 100 * (squared_to_segment(p, points[u], points[v]) < kNear * kNear);
            continue;
        }
        const Pixel pu = at(u), pv = at(v);
        for (int x = 0; x < graph.n; ++x)
            if (x != u && x != v) cost.trouble += 100 * (squared_to_segment(points[x], pu, pv) < kNear * kNear);
        for (auto [c, d] : graph.edges) {
            if (c == u || c == v || d == u || d == v) continue;
            cost.crossings += 10 * cross(pu, pv, at(c), at(d));
        }
    }
    for (int x = 0; x < graph.n; ++x)
        if (x != w) cost.trouble += std::max(0.0, kRoom - std::sqrt(squared(p, points[x])));
    return cost;
}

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
    std::vector<std::vector<int>> neighbours(graph.n);
    for (auto [u, v] : graph.edges) neighbours[u].push_back(v), neighbours[v].push_back(u);
    for (int round = 0; round < kRounds; ++round) {
        bool moved = false;
        for (int w = 0; w < graph.n; ++w) {
            const Cost now = cost_at(*points, graph, w, (*points)[w]);
            if (now.trouble == 0) continue;
            double best = now.total();
            Pixel to = (*points)[w];
            auto try_at = [&](Pixel p) {
                if (p == (*points)[w] || !kMargin.holds(p)) return;
                for (int x = 0; x < graph.n; ++x)
                    if (x != w && chebyshev(p, (*points)[x]) < kApart) return;
                const double then = cost_at(*points, graph, w, p).total();
                if (then < best - 1e-9) best = then, to = p;
            };
            // Steps from where it is, and from the middle of its neighbours.
            Pixel middle = (*points)[w];
            if (!neighbours[w].empty()) {
                long x = 0, y = 0;
                for (int v : neighbours[w]) x += (*points)[v].x, y += (*points)[v].y;
                const long k = static_cast<long>(neighbours[w].size());
                middle = {static_cast<int>(x / k), static_cast<int>(y / k)};
                try_at(middle);
            }
            for (int step : kSteps)
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) {
                        try_at({(*points)[w].x + dx * step, (*points)[w].y + dy * step});
                        if (step <= 32) try_at({middle.x + dx * step, middle.y + dy * step});
                    }
            if (to != (*points)[w]) (*points)[w] = to, moved = true;
        }
        if (!moved) return;
    }
}

}  // namespace platform
