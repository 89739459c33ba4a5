// SPDX-License-Identifier: MIT
// Placing an opened graph: the library's force-directed layouts and a circle, framed, and the
// clearest of them chosen where the file gives no positions; the file's positions fitted into
// the drawing area where it does.
#include "platform/graphfiles/layout.h"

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
#include <limits>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/graphfiles/placement.h"
#include "platform/graphfiles/readability.h"
#include "platform/graphfiles/segment_ends.h"

namespace platform {

namespace {

using Layout = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                     boost::property<boost::edge_weight_t, double>>;

// Fruchterman-Reingold's forces over the whole graph from a random start, seeded alike every
// time; its pieces keep apart by themselves.
std::vector<Position> forces_layout(const Graph& graph, unsigned seed) {
    using Topology = boost::rectangle_topology<boost::minstd_rand>;
    Layout g(graph.n);
    for (auto [u, v] : graph.edges) boost::add_edge(u, v, 1.0, g);
    boost::minstd_rand generator(seed);
    Topology topology(generator, kMargin.left, kMargin.top, kMargin.right, kMargin.bottom);
    std::vector<Topology::point_type> at(graph.n);
    auto map = boost::make_iterator_property_map(at.begin(), get(boost::vertex_index, g));
    boost::random_graph_layout(g, map, topology);
    boost::fruchterman_reingold_force_directed_layout(g, map, topology);
    std::vector<Position> positions;
    for (const auto& p : at) positions.push_back({p[0], p[1]});
    return positions;
}

// One connected piece of the graph: its vertices in the file's order and its edges between
// them, numbered within the piece.
struct Piece {
    std::vector<int> vertices;
    std::vector<std::pair<int, int>> edges;
};

std::vector<Piece> pieces_of(const Graph& graph) {
    Layout g(graph.n);
    for (auto [u, v] : graph.edges) boost::add_edge(u, v, 1.0, g);
    std::vector<int> piece(graph.n), index(graph.n);
    std::vector<Piece> pieces(boost::connected_components(g, piece.data()));
    for (int v = 0; v < graph.n; ++v) {
        index[v] = static_cast<int>(pieces[piece[v]].vertices.size());
        pieces[piece[v]].vertices.push_back(v);
    }
    for (auto [u, v] : graph.edges) pieces[piece[u]].edges.push_back({index[u], index[v]});
    // Pieces in the order of their first vertices, which the labelling gives already.
    return pieces;
}

// Kamada-Kawai's springs from a start (a circle where none is given): each pair of vertices
// pulled towards the length of the shortest path between them. Nothing where they do not settle
// to finite positions.
std::optional<std::vector<Position>> springs_layout(const Piece& piece, const std::vector<Position>* start) {
    using Topology = boost::square_topology<>;
    const int n = static_cast<int>(piece.vertices.size());
    Layout g(n);
    for (auto [u, v] : piece.edges) boost::add_edge(u, v, 1.0, g);
    std::vector<Topology::point_type> at(n);
    auto map = boost::make_iterator_property_map(at.begin(), get(boost::vertex_index, g));
    if (start) {
        for (int v = 0; v < n; ++v) at[v][0] = (*start)[piece.vertices[v]].x, at[v][1] = (*start)[piece.vertices[v]].y;
    } else {
        boost::circle_graph_layout(g, map, 100.0);
    }
    // Settled, or a bound on the steps: a layout never holds the run up.
    int steps = 0;
    auto done = [settled = boost::layout_tolerance<double>(1e-4), &steps](double delta, auto p, const Layout& l,
                                                                          bool global) mutable {
        return ++steps > 20000 || settled(delta, p, l, global);
    };
    // Springs between vertices that start on one spot overflow Boost.Math's hypot, which throws.
    try {
        boost::kamada_kawai_spring_layout(g, map, get(boost::edge_weight, g), Topology(), boost::edge_length(1.0),
                                          done);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
    std::vector<Position> positions;
    for (const auto& p : at) {
        if (!std::isfinite(p[0]) || !std::isfinite(p[1])) return std::nullopt;
        positions.push_back({p[0], p[1]});
    }
    return positions;
}

// The vertices on a circle in the file's order, neighbours on it one unit apart.
std::vector<Position> circle_layout(const Piece& piece) {
    const int n = static_cast<int>(piece.vertices.size());
    const double radius = n < 3 ? 0.5 : 0.5 / std::sin(std::numbers::pi / n);
    std::vector<Position> positions;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * std::numbers::pi * i / n - std::numbers::pi / 2;
        positions.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return positions;
}

// Turned so that its longest extent runs along x (the drawing area is wide), about its middle.
void lay_flat(std::vector<Position>* positions) {
    const double n = static_cast<double>(positions->size());
    double mx = 0, my = 0;
    for (const Position& p : *positions) mx += p.x / n, my += p.y / n;
    double xx = 0, yy = 0, xy = 0;
    for (const Position& p : *positions) {
        xx += (p.x - mx) * (p.x - mx), yy += (p.y - my) * (p.y - my), xy += (p.x - mx) * (p.y - my);
    }
    const double angle = -0.5 * std::atan2(2 * xy, xx - yy), c = std::cos(angle), s = std::sin(angle);
    for (Position& p : *positions) p = {(p.x - mx) * c - (p.y - my) * s, (p.x - mx) * s + (p.y - my) * c};
}

// Each piece laid out by `lay`, its edges made one unit long on average and laid flat, then the
// pieces put side by side in rows, in their order, as many rows as let them be drawn largest.
template <typename Lay>
std::optional<std::vector<Position>> by_pieces(const Graph& graph, const std::vector<Piece>& pieces, Lay lay) {
    struct Laid {
        std::vector<Position> at;
        double width = 0, height = 0;
    };
    std::vector<Laid> laid;
    for (const Piece& piece : pieces) {
        std::optional<std::vector<Position>> at = lay(piece);
        if (!at) return std::nullopt;
        double length = 0;
        for (auto [u, v] : piece.edges) length += std::hypot((*at)[u].x - (*at)[v].x, (*at)[u].y - (*at)[v].y);
        if (length > 0)
            for (Position& p : *at) p.x *= piece.edges.size() / length, p.y *= piece.edges.size() / length;
        lay_flat(&*at);
        double left = 0, right = 0, top = 0, bottom = 0;
        for (const Position& p : *at)
            left = std::min(left, p.x), right = std::max(right, p.x), top = std::min(top, p.y),
            bottom = std::max(bottom, p.y);
        for (Position& p : *at) p.x -= left, p.y -= top;
        laid.push_back({std::move(*at), right - left, bottom - top});
    }
    constexpr double kGap = 1;  // between pieces, in edge lengths
    double best_scale = -1;
    std::vector<Position> best(graph.n);
    for (size_t rows = 1; rows <= laid.size(); ++rows) {
        double total = 0;
        for (const Laid& l : laid) total += l.width + kGap;
        const double row_width = total / rows;
        std::vector<Position> at(graph.n);
        double x = 0, y = 0, row_height = 0, width = 0;
        for (size_t i = 0; i < laid.size(); ++i) {
            if (x > 0 && x + laid[i].width > row_width) x = 0, y += row_height + kGap, row_height = 0;
            for (size_t k = 0; k < laid[i].at.size(); ++k)
                at[pieces[i].vertices[k]] = {x + laid[i].at[k].x, y + laid[i].at[k].y};
            x += laid[i].width + kGap, row_height = std::max(row_height, laid[i].height);
            width = std::max(width, x - kGap);
        }
        const double height = y + row_height;
        const double scale = std::min(width > 0 ? kMargin.width() / width : std::numeric_limits<double>::max(),
                                      height > 0 ? kMargin.height() / height : std::numeric_limits<double>::max());
        if (scale > best_scale) best_scale = scale, best = std::move(at);
    }
    return best;
}

// A layout turned by angle about its middle and scaled into the margin box: by one factor, or
// by one per axis that differ at most `stretch` times (the area is more than twice as wide as
// high, and a circle drawn across it reads better as a slight oval than as a small circle).
std::vector<Pixel> framed(const std::vector<Position>& positions, double angle, double stretch) {
    const double c = std::cos(angle), s = std::sin(angle);
    std::vector<Position> turned;
    double left = std::numeric_limits<double>::max(), right = -left, top = left, bottom = -left;
    for (const Position& p : positions) {
        turned.push_back({p.x * c - p.y * s, p.x * s + p.y * c});
        left = std::min(left, turned.back().x), right = std::max(right, turned.back().x);
        top = std::min(top, turned.back().y), bottom = std::max(bottom, turned.back().y);
    }
    const double width = right - left, height = bottom - top;
    double across = width > 1e-9 ? kMargin.width() / width : 0, down = height > 1e-9 ? kMargin.height() / height : 0;
    if (across == 0 || down == 0) {
        across = down = std::max(across, down);
    } else {
        across = std::min(across, down * stretch), down = std::min(down, across * stretch);
    }
    const double middle_x = left / 2 + right / 2, middle_y = top / 2 + bottom / 2;
    std::vector<Pixel> points;
    for (const Position& p : turned) {
        const double x = (kMargin.left + kMargin.right) / 2.0 + (p.x - middle_x) * across;
        const double y = (kMargin.top + kMargin.bottom) / 2.0 + (p.y - middle_y) * down;
        points.push_back({static_cast<int>(std::lround(std::clamp(x, double{kMargin.left}, double{kMargin.right}))),
                          static_cast<int>(std::lround(std::clamp(y, double{kMargin.top}, double{kMargin.bottom})))});
    }
    return points;
}

// The readiest of the program's own layouts: Kamada-Kawai's springs (from a circle and from
// each of the forces' layouts) and a circle, each piece by itself, and Fruchterman-Reingold's
// forces from three seeds; each turned through 12 angles and framed three ways, its least
// unreadable framing untangled, the least unreadable of those kept. Alike every time.
std::vector<Pixel> own_layout(const Graph& graph) {
    const std::vector<Piece> pieces = pieces_of(graph);
    // Pieces side by side stay as they were put; one piece, or a layout of the whole, turns.
    struct Candidate {
        std::vector<Position> at;
        bool turns;
    };
    std::vector<Candidate> layouts;
    auto springs = [](const std::vector<Position>* start) {
        return [start](const Piece& piece) -> std::optional<std::vector<Position>> {
            if (piece.vertices.size() == 1) return std::vector<Position>{{0, 0}};
            return springs_layout(piece, start);
        };
    };
    auto add = [&](std::optional<std::vector<Position>> at) {
        if (at) layouts.push_back({std::move(*at), pieces.size() == 1});
    };
    add(by_pieces(graph, pieces, springs(nullptr)));
    add(by_pieces(graph, pieces, [](const Piece& p) { return std::optional(circle_layout(p)); }));
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const std::vector<Position> forces = forces_layout(graph, seed);
        add(by_pieces(graph, pieces, springs(&forces)));
        layouts.push_back({forces, true});
    }

    // The best framing of each layout; the best of those untangled and weighed again.
    struct Framed {
        double seen;
        std::vector<Pixel> points;
    };
    std::vector<Framed> framings;
    for (const Candidate& layout : layouts) {
        Framed best{std::numeric_limits<double>::max(), {}};
        const int crossed = edge_crossings(framed(layout.at, 0, 1), graph);
        for (int turn = 0; turn < (layout.turns ? 12 : 1); ++turn)
            for (double stretch : {1.0, 1.5, 3.0}) {
                std::vector<Pixel> points = framed(layout.at, turn * std::numbers::pi / 12, stretch);
                const double seen = unreadability(points, graph, crossed);
                if (seen < best.seen) best = {seen, std::move(points)};
            }
        framings.push_back(std::move(best));
    }
    // Stable: of two alike, the one found first.
    std::stable_sort(framings.begin(), framings.end(),
                     [](const Framed& a, const Framed& b) { return a.seen < b.seen; });
    // Untangling costs about the square of the edges: all of a small graph's, two of a larger's.
    if (graph.edges.size() > 60) framings.resize(std::min<size_t>(framings.size(), 2));
    double best = std::numeric_limits<double>::max();
    std::vector<Pixel> chosen;
    for (Framed& f : framings) {
        untangle(&f.points, graph);
        const double seen = unreadability(f.points, graph, edge_crossings(f.points, graph));
        if (seen < best) best = seen, chosen = std::move(f.points);
    }
    return chosen;
}

// A file's positions (finite: the readers see to it) as screen centres: kept where they lie in
// the placement area, else all scaled into the margin box keeping their proportions; then each
// brought inside the white area.
std::vector<Pixel> fitted(const std::vector<Position>& positions) {
    bool scale = false;
    double left = std::numeric_limits<double>::max(), right = -left, top = left, bottom = -left;
    for (const Position& p : positions) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        if (!in_placement_area(p.x, p.y)) scale = true;
    }
    // Halves first, so that no sum of far positions overflows.
    const double middle_x = left / 2 + right / 2, middle_y = top / 2 + bottom / 2;
    const double width = right - left, height = bottom - top;
    const double across = width > 0 ? kMargin.width() / width : 0;  // 0: all in one column, the middle one
    const double down = height > 0 ? kMargin.height() / height : 0;
    const double factor = width > 0 && height > 0 ? std::min(across, down) : std::max(across, down);
    std::vector<Pixel> points;
    for (const Position& p : positions) {
        double x = p.x, y = p.y;
        if (scale) {
            x = (kMargin.left + kMargin.right) / 2.0 + (x - middle_x) * factor;
            y = (kMargin.top + kMargin.bottom) / 2.0 + (y - middle_y) * factor;
        }
        points.push_back({static_cast<int>(std::lround(std::clamp(x, double{kInside.left}, double{kInside.right}))),
                          static_cast<int>(std::lround(std::clamp(y, double{kInside.top}, double{kInside.bottom})))});
    }
    return points;
}

}  // namespace

GraphLayout place_graph(const Graph& graph, const std::string& name) {
    if (graph.n == 0) return {};
    const bool own = graph.positions.empty();
    std::optional<GraphLayout> layout =
        drawn_by_reach(own ? own_layout(graph) : fitted(graph.positions), graph, own ? kMargin : kInside);
    if (!layout) throw GraphError(name + ": no drawing of it lets every edge be seen");
    return std::move(*layout);
}

}  // namespace platform
