// SPDX-License-Identifier: MIT
// How readable a drawing of a graph is: what passes near or through a vertex, crossings, narrow
// angles and crowded centres, weighed into one number.
#include "platform/layout/readability.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/layout/placement.h"
#include "platform/layout/portable_math.h"

namespace platform {

namespace {

double squared_to_segment(Pixel p, Pixel a, Pixel b) {
    return platform::squared_to_segment(p.x, p.y, a.x, a.y, b.x, b.y);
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

}  // namespace platform
