// SPDX-License-Identifier: MIT
// Centres pulled apart where they are within reach of each other, and each edge's segment from
// just outside its vertices' circles, its ends moved the least that keeps each with its vertex.
#include "platform/layout/segment_ends.h"

#include <cmath>
#include <limits>

#include "platform/layout/portable_math.h"

namespace platform {

namespace {

constexpr double kEndOut = 20;  // a segment starts just outside its vertex's circle

// The first point, by rings around from, that ok accepts, the nearest of its ring; at most
// `rings` rings out.
template <typename Ok>
std::optional<Pixel> nearest(Pixel from, int rings, Ok ok) {
    for (int r = 0; r <= rings; ++r) {
        std::optional<Pixel> best;
        long best_distance = std::numeric_limits<long>::max();
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; dx += (std::abs(dy) == r ? 1 : 2 * r)) {
                const Pixel p{from.x + dx, from.y + dy};
                const long distance = long{dx} * dx + long{dy} * dy;
                if (distance < best_distance && ok(p)) best = p, best_distance = distance;
                if (r == 0) break;
            }
        if (best) return best;
    }
    return std::nullopt;
}

bool apart(const std::vector<Pixel>& points, int distance) {
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (chebyshev(points[i], points[j]) < distance) return false;
    return true;
}

// Each vertex in turn moved to the nearest point of box kApart from those before it; where one
// finds no room, a grid that always has room.
std::vector<Pixel> spread(std::vector<Pixel> points, const Box& box) {
    for (size_t i = 0; i < points.size(); ++i) {
        auto free = [&](Pixel p) {
            if (!box.holds(p)) return false;
            for (size_t j = 0; j < i; ++j)
                if (chebyshev(p, points[j]) < kApart) return false;
            return true;
        };
        const std::optional<Pixel> at = nearest(points[i], box.right - box.left, free);
        if (!at) {
            constexpr int kColumns = 6, kRows = 5;  // 97 x 52 pixels a cell
            for (size_t k = 0; k < points.size(); ++k)
                points[k] = {
                    box.left + (box.right - box.left) * (2 * static_cast<int>(k % kColumns) + 1) / (2 * kColumns),
                    box.top + (box.bottom - box.top) * (2 * static_cast<int>(k / kColumns) + 1) / (2 * kRows)};
            return points;
        }
        points[i] = *at;
    }
    return points;
}

// Which vertex each point of the placement area is within reach of: its number, -1 for none and
// -2 for more than one (a table, since the ends' search asks it of many points).
class Owners {
public:
    explicit Owners(const std::vector<Pixel>& points) : cells_(kWidth * kHeight, -1) {
        for (size_t v = 0; v < points.size(); ++v) {
            const Pixel c = points[v];
            for (int y = std::max(kTop, c.y - kReach + 1); y <= std::min(kTop + kHeight - 1, c.y + kReach - 1); ++y)
                for (int x = std::max(kLeft, c.x - kReach + 1); x <= std::min(kLeft + kWidth - 1, c.x + kReach - 1);
                     ++x) {
                    int& cell = cells_[(y - kTop) * kWidth + x - kLeft];
                    cell = cell == -1 ? static_cast<int>(v) : -2;
                }
        }
    }
    int of(Pixel p) const { return in_placement_area(p.x, p.y) ? cells_[(p.y - kTop) * kWidth + p.x - kLeft] : -1; }

private:
    // The placement area: 1 < x < 639, 27 < y < 328.
    static constexpr int kLeft = 2, kWidth = 637, kTop = 28, kHeight = 300;
    std::vector<int> cells_;
};

// A segment per edge, each end within reach of its own vertex only; nothing when some edge
// finds no such ends.
std::optional<std::vector<Segment>> segments(const std::vector<Pixel>& points, const Graph& graph) {
    const Owners owners(points);
    auto own = [&](int vertex) { return [&owners, vertex](Pixel p) { return owners.of(p) == vertex; }; };
    // Just outside the circle of a towards b (apart, so never the same point).
    auto outside = [&](Pixel a, Pixel b) {
        const double dx = b.x - a.x, dy = b.y - a.y, length = platform::length(dx, dy);
        return Pixel{a.x + static_cast<int>(std::lround(dx / length * kEndOut)),
                     a.y + static_cast<int>(std::lround(dy / length * kEndOut))};
    };
    std::vector<Segment> out;
    for (auto [u, v] : graph.edges) {
        const Pixel a = points[u], b = points[v];
        const std::optional<Pixel> from = nearest(outside(a, b), 2 * kReach, own(u));
        if (!from) return std::nullopt;
        const auto end_ok = [&, ok = own(v)](Pixel p) { return p.x != from->x && p.y != from->y && ok(p); };
        const std::optional<Pixel> to = nearest(outside(b, a), 2 * kReach, end_ok);
        if (!to) return std::nullopt;
        out.push_back({*from, *to});
    }
    return out;
}

}  // namespace

std::optional<GraphLayout> drawn_by_reach(const std::vector<Pixel>& centres, const Graph& graph, const Box& box) {
    GraphLayout layout{centres, {}};
    std::optional<std::vector<Segment>> ends;
    if (apart(layout.vertices, kReach)) ends = segments(layout.vertices, graph);
    if (!ends) {
        layout.vertices = spread(layout.vertices, box);
        ends = segments(layout.vertices, graph);
    }
    if (!ends) return std::nullopt;
    layout.segments = std::move(*ends);
    return layout;
}

}  // namespace platform
