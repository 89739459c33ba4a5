// SPDX-License-Identifier: MIT
// Placing an opened graph: a force-directed layout where the file gives no positions, the
// positions fitted into the drawing area and pulled apart where needed, and the segment ends.
#include "platform/harness/layout.h"

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/circle_layout.hpp>
#include <boost/graph/connected_components.hpp>
#include <boost/graph/fruchterman_reingold.hpp>
// The shortest paths inside the springs' layout leave an edge iterator unset where GCC cannot
// see that it is never read.
#pragma GCC diagnostic push
#if !defined(__clang__)  // clang has no such warning
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/graph/kamada_kawai_spring_layout.hpp>
#pragma GCC diagnostic pop
#include <boost/graph/random_layout.hpp>
#include <boost/graph/topology.hpp>
#include <boost/random/linear_congruential.hpp>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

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

// Fruchterman-Reingold's forces from a random start, seeded alike every time.
std::vector<Position> forces_layout(const Graph& graph, unsigned seed) {
    using Layout = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
    using Topology = boost::rectangle_topology<boost::minstd_rand>;
    Layout g(graph.n);
    for (auto [u, v] : graph.edges) boost::add_edge(u, v, g);
    boost::minstd_rand generator(seed);
    Topology topology(generator, kLeft, kTop, kRight, kBottom);
    std::vector<Topology::point_type> at(graph.n);
    auto map = boost::make_iterator_property_map(at.begin(), get(boost::vertex_index, g));
    boost::random_graph_layout(g, map, topology);
    boost::fruchterman_reingold_force_directed_layout(g, map, topology);
    std::vector<Position> positions;
    for (const auto& p : at) positions.push_back({p[0], p[1]});
    return positions;
}

// Kamada-Kawai's springs from a circle: each pair of vertices pulled towards the length of the
// shortest path between them; a graph in pieces held together by springs that are not drawn.
std::optional<std::vector<Position>> springs_layout(const Graph& graph) {
    using Layout = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                         boost::property<boost::edge_weight_t, double>>;
    using Topology = boost::square_topology<>;
    Layout g(graph.n);
    for (auto [u, v] : graph.edges) boost::add_edge(u, v, 1.0, g);
    std::vector<int> piece(graph.n);
    const int pieces = boost::connected_components(g, piece.data());
    std::vector<int> first(pieces, -1);
    for (int v = 0; v < graph.n; ++v)
        if (first[piece[v]] < 0) first[piece[v]] = v;
    for (int c = 1; c < pieces; ++c) boost::add_edge(first[c - 1], first[c], 2.0, g);
    std::vector<Topology::point_type> at(graph.n);
    auto map = boost::make_iterator_property_map(at.begin(), get(boost::vertex_index, g));
    boost::circle_graph_layout(g, map, 100.0);
    // Settled, or a bound on the steps: a layout never holds the run up.
    int steps = 0;
    auto done = [settled = boost::layout_tolerance<double>(1e-4), &steps](double delta, auto p, const Layout& l,
                                                                          bool global) mutable {
        return ++steps > 20000 || settled(delta, p, l, global);
    };
    boost::kamada_kawai_spring_layout(g, map, get(boost::edge_weight, g), Topology(), boost::edge_length(10.0), done);
    std::vector<Position> positions;
    for (const auto& p : at) {
        if (!std::isfinite(p[0]) || !std::isfinite(p[1])) return std::nullopt;  // a single vertex has no springs
        positions.push_back({p[0], p[1]});
    }
    return positions;
}

constexpr double kCircle = 20;  // a segment this near a centre seems to end at the vertex

double to_segment(Pixel w, Pixel a, Pixel b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((w.x - a.x) * dx + (w.y - a.y) * dy) / length, 0.0, 1.0) : 0;
    return std::hypot(a.x + t * dx - w.x, a.y + t * dy - w.y);
}

// The segments that cross a vertex's circle they do not end at, with vertex w at p: those
// passing w, and w's own passing other vertices.
int crossings(const std::vector<Pixel>& points, const Graph& graph, int w, Pixel p) {
    int count = 0;
    auto at = [&](int v) { return v == w ? p : points[v]; };
    for (auto [u, v] : graph.edges) {
        if (u != w && v != w) {
            count += to_segment(p, points[u], points[v]) < kCircle;
            continue;
        }
        for (int x = 0; x < graph.n; ++x)
            if (x != u && x != v) count += to_segment(points[x], at(u), at(v)) < kCircle;
    }
    return count;
}

int crossings(const std::vector<Pixel>& points, const Graph& graph) {
    int count = 0;
    for (auto [u, v] : graph.edges)
        for (int x = 0; x < graph.n; ++x)
            if (x != u && x != v) count += to_segment(points[x], points[u], points[v]) < kCircle;
    return count;
}

// A layout of the program's own, made easier to read: a vertex whose circle a segment crosses
// (or whose segment crosses another's) moves a step, while that lessens the crossings and keeps
// it clear of the others. A graph with more edges than a planar one can have is crossed
// however it is drawn, and left as it is.
void untangle(std::vector<Pixel>* points, const Graph& graph) {
    constexpr int kRounds = 40, kClear = 45;
    constexpr int kSteps[] = {8, 16, 32, 64};
    if (static_cast<int>(graph.edges.size()) > 3 * graph.n) return;
    for (int round = 0; round < kRounds; ++round) {
        bool moved = false;
        for (int w = 0; w < graph.n; ++w) {
            const int now = crossings(*points, graph, w, (*points)[w]);
            if (now == 0) continue;
            int best = now;
            Pixel to = (*points)[w];
            for (int step : kSteps)
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) {
                        const Pixel p{(*points)[w].x + dx * step, (*points)[w].y + dy * step};
                        if ((dx == 0 && dy == 0) || !in_box(p)) continue;
                        bool clear = true;
                        for (int x = 0; x < graph.n && clear; ++x)
                            clear = x == w || chebyshev(p, (*points)[x]) >= kClear;
                        if (!clear) continue;
                        const int then = crossings(*points, graph, w, p);
                        if (then < best) best = then, to = p;
                    }
            if (best < now) (*points)[w] = to, moved = true;
        }
        if (!moved) return;
    }
}

// Positions (finite: the readers and the layouts see to it) as screen centres: scaled into
// the box when asked or when they leave the placement area (keeping their proportions, or
// stretched to fill it when the layout is the program's own), then each brought into the box.
std::vector<Pixel> fitted(const std::vector<Position>& positions, bool scale, bool stretch) {
    double left = std::numeric_limits<double>::max(), right = -left, top = left, bottom = -left;
    for (const Position& p : positions) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        if (!in_placement_area(p.x, p.y)) scale = true;
    }
    // Halves first, so that no sum of far positions overflows.
    const double middle_x = left / 2 + right / 2, middle_y = top / 2 + bottom / 2;
    const double width = right - left, height = bottom - top;
    double across = width > 0 ? (kRight - kLeft) / width : 0;  // 0: all in one column, the middle one
    double down = height > 0 ? (kBottom - kTop) / height : 0;
    if (!stretch) across = down = width > 0 && height > 0 ? std::min(across, down) : std::max(across, down);
    std::vector<Pixel> points;
    for (const Position& p : positions) {
        double x = p.x, y = p.y;
        if (scale) {
            x = (kLeft + kRight) / 2.0 + (x - middle_x) * across;
            y = (kTop + kBottom) / 2.0 + (y - middle_y) * down;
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
    if (graph.positions.empty()) {
        // The clearest of a few layouts, each made alike every time: the same file, the same drawing.
        constexpr unsigned kSeeds = 3;
        int best = INT32_MAX;
        for (unsigned seed = 0; seed <= kSeeds && best > 0; ++seed) {
            const std::optional<std::vector<Position>> at =
                seed == 0 ? springs_layout(graph) : forces_layout(graph, seed);
            if (!at) continue;
            std::vector<Pixel> points = fitted(*at, true, true);
            untangle(&points, graph);
            const int seen = crossings(points, graph);
            if (seen < best) best = seen, layout.vertices = std::move(points);
        }
    } else {
        layout.vertices = fitted(graph.positions, false, false);
    }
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
