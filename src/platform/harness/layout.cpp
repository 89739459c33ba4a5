// SPDX-License-Identifier: MIT
// Placing an opened graph: a force-directed layout where the file gives no positions, the
// positions fitted into the drawing area and pulled apart where needed, and the segment ends.
#include "platform/harness/layout.h"

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/fruchterman_reingold.hpp>
#include <boost/graph/random_layout.hpp>
#include <boost/graph/topology.hpp>
#include <boost/random/linear_congruential.hpp>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace platform {

namespace {

// Centres whose circle (radius 17) stays inside the white work area, above the prompt line
// that "Colorea" writes at y = 340.
constexpr int kLeft = 20, kRight = 620, kTop = 46, kBottom = 320;
constexpr int kReach = 40;      // a segment end joins a vertex less than this away in x and in y
constexpr int kApart = 42;      // centres this far apart leave each vertex the points within 2 of it
constexpr double kEndOut = 20;  // a segment starts just outside its vertex's circle

int chebyshev(Pixel a, Pixel b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }
bool within_reach(Pixel centre, Pixel p) { return chebyshev(centre, p) < kReach; }
bool in_placement_area(double x, double y) { return x > 1 && x < 639 && y > 27 && y < 328; }
bool in_box(Pixel p) { return p.x >= kLeft && p.x <= kRight && p.y >= kTop && p.y <= kBottom; }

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

std::vector<Position> force_layout(const Graph& graph) {
    using Layout = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
    using Topology = boost::rectangle_topology<boost::minstd_rand>;
    Layout g(graph.n);
    for (auto [u, v] : graph.edges) boost::add_edge(u, v, g);
    boost::minstd_rand generator(15);  // the same drawing for the same file, every time
    Topology topology(generator, kLeft, kTop, kRight, kBottom);
    std::vector<Topology::point_type> at(graph.n);
    auto map = boost::make_iterator_property_map(at.begin(), get(boost::vertex_index, g));
    boost::random_graph_layout(g, map, topology);
    boost::fruchterman_reingold_force_directed_layout(g, map, topology);
    std::vector<Position> positions;
    for (const auto& p : at) positions.push_back({p[0], p[1]});
    return positions;
}

// Positions as screen centres: scaled (keeping their proportions) into the box when asked or
// when they leave the placement area, then each brought into the box.
std::vector<Pixel> fitted(const std::vector<Position>& positions, bool scale) {
    double left = std::numeric_limits<double>::max(), right = -left, top = left, bottom = -left;
    for (const Position& p : positions) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        if (!in_placement_area(p.x, p.y)) scale = true;
    }
    // Halves first, so that no sum of far positions overflows.
    const double middle_x = left / 2 + right / 2, middle_y = top / 2 + bottom / 2;
    const double width = right - left, height = bottom - top;
    double factor = std::numeric_limits<double>::max();
    if (width > 0) factor = std::min(factor, (kRight - kLeft) / width);
    if (height > 0) factor = std::min(factor, (kBottom - kTop) / height);
    if (factor == std::numeric_limits<double>::max()) factor = 0;  // all on one spot: the middle
    std::vector<Pixel> points;
    for (const Position& p : positions) {
        double x = p.x, y = p.y;
        if (scale) {
            x = (kLeft + kRight) / 2.0 + (x - middle_x) * factor;
            y = (kTop + kBottom) / 2.0 + (y - middle_y) * factor;
        }
        points.push_back({static_cast<int>(std::lround(std::clamp(x, double{kLeft}, double{kRight}))),
                          static_cast<int>(std::lround(std::clamp(y, double{kTop}, double{kBottom})))});
    }
    return points;
}

bool apart(const std::vector<Pixel>& points, int distance) {
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (chebyshev(points[i], points[j]) < distance) return false;
    return true;
}

// Each vertex in turn moved to the nearest point kApart from those before it; where one finds
// no room, a grid that always has room.
std::vector<Pixel> spread(std::vector<Pixel> points) {
    for (size_t i = 0; i < points.size(); ++i) {
        auto free = [&](Pixel p) {
            if (!in_box(p)) return false;
            for (size_t j = 0; j < i; ++j)
                if (chebyshev(p, points[j]) < kApart) return false;
            return true;
        };
        const std::optional<Pixel> at = nearest(points[i], kRight - kLeft, free);
        if (!at) {
            constexpr int kColumns = 6, kRows = 5;  // 100 x 55 pixels a cell
            for (size_t k = 0; k < points.size(); ++k)
                points[k] = {kLeft + (kRight - kLeft) * (2 * static_cast<int>(k % kColumns) + 1) / (2 * kColumns),
                             kTop + (kBottom - kTop) * (2 * static_cast<int>(k / kColumns) + 1) / (2 * kRows)};
            return points;
        }
        points[i] = *at;
    }
    return points;
}

// A segment per edge, each end within reach of its own vertex only; nothing when some edge
// finds no such ends.
std::optional<std::vector<Segment>> segments(const std::vector<Pixel>& points, const Graph& graph) {
    auto own = [&](int vertex) {
        return [&points, vertex](Pixel p) {
            if (!in_placement_area(p.x, p.y) || !within_reach(points[vertex], p)) return false;
            for (size_t w = 0; w < points.size(); ++w)
                if (static_cast<int>(w) != vertex && within_reach(points[w], p)) return false;
            return true;
        };
    };
    // Just outside the circle of a towards b (apart, so never the same point).
    auto outside = [&](Pixel a, Pixel b) {
        const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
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

GraphLayout place_graph(const Graph& graph, const std::string& name) {
    GraphLayout layout;
    if (graph.n == 0) return layout;
    const bool laid_out = graph.positions.empty();
    layout.vertices = fitted(laid_out ? force_layout(graph) : graph.positions, laid_out);
    std::optional<std::vector<Segment>> ends;
    if (apart(layout.vertices, kReach)) ends = segments(layout.vertices, graph);
    if (!ends) {
        layout.vertices = spread(layout.vertices);
        ends = segments(layout.vertices, graph);
    }
    if (!ends) throw GraphError(name + ": no drawing of it lets every edge be seen");
    layout.segments = std::move(*ends);
    return layout;
}

}  // namespace platform
