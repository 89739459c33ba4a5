// SPDX-License-Identifier: MIT
// Placing an opened graph: the library's force-directed layouts and a circle, framed, and the
// clearest of them as drawn chosen where the file gives no positions; the file's positions
// fitted into the drawing area where it does. Boost's layouts are fed only what every build
// computes alike: starts from our own trigonometry and Boost's own generator and distribution
// (no standard library's), and their distances are Boost.Math's hypot, a square root.
#include "platform/layout/layout.h"

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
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

#include "platform/layout/placement.h"
#include "platform/layout/portable_math.h"
#include "platform/layout/readability.h"
#include "platform/layout/segment_ends.h"
#include "platform/layout/untangling.h"

namespace platform {

namespace {

using Layout = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                     boost::property<boost::edge_weight_t, double>>;

// Fruchterman-Reingold's forces over the whole graph from a random start, seeded alike every
// time (Boost's minstd_rand and uniform_01, which are fixed algorithms); its pieces keep apart by
// themselves.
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
    for (int v = 0; v < n; ++v) {
        if (start) {
            at[v][0] = (*start)[piece.vertices[v]].x, at[v][1] = (*start)[piece.vertices[v]].y;
        } else {
            const Turn t = turn(2 * std::numbers::pi * v / n);
            at[v][0] = 100 * t.cos, at[v][1] = 100 * t.sin;
        }
    }
    // Settled when no vertex is pulled harder than a tenth of an edge's spring (a pixel or two
    // once drawn), a vertex moved at most 10 Newton steps at a time, and at most 100 steps a vertex
    // in all: a layout never holds the run up. (Boost's own tolerance, a relative change of the
    // strongest pull, can take thousands of steps on a graph of 30.)
    int steps = 0, local = 0;
    auto done = [&, limit = 100 * n](double pull, auto, const Layout&, bool global) {
        if (++steps > limit) return true;
        if (global) return local = 0, pull < 0.1;
        return pull < 0.1 || ++local >= 10;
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
    const double radius = n < 3 ? 0.5 : 0.5 / turn(std::numbers::pi / n).sin;
    std::vector<Position> positions;
    for (int i = 0; i < n; ++i) {
        const Turn t = turn(2 * std::numbers::pi * i / n - std::numbers::pi / 2);
        positions.push_back({radius * t.cos, radius * t.sin});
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
    const Turn t = turn(-0.5 * angle_of(xx - yy, 2 * xy));
    for (Position& p : *positions)
        p = {(p.x - mx) * t.cos - (p.y - my) * t.sin, (p.x - mx) * t.sin + (p.y - my) * t.cos};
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
        for (auto [u, v] : piece.edges) length += platform::length((*at)[u].x - (*at)[v].x, (*at)[u].y - (*at)[v].y);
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

// A layout turned about its middle and scaled into the margin box: by one factor, or by one per
// axis that differ at most `stretch` times (the area is more than twice as wide as high, and a
// circle drawn across it reads better as a slight oval than as a small circle).
std::vector<Pixel> framed(const std::vector<Position>& positions, Turn turned_by, double stretch) {
    const double c = turned_by.cos, s = turned_by.sin;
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

// Pieces side by side stay as they were put; one piece, or a layout of the whole, turns.
struct Candidate {
    std::vector<Position> at;
    bool turns;
};

// Kamada-Kawai's springs (from a circle and from each of the forces' layouts) and a circle, each
// piece by itself, and Fruchterman-Reingold's forces from three seeds.
std::vector<Candidate> candidates(const Graph& graph) {
    const std::vector<Piece> pieces = pieces_of(graph);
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
    return layouts;
}

// What a drawing is judged by: the segments that pass through a circle not their own (in a sparse
// graph, up to 2 edges a vertex, first of all: such a drawing can nearly always be had) and its
// unreadability.
struct Judged {
    int through = 0;
    double seen = std::numeric_limits<double>::max();
};

bool is_sparse(const Graph& graph) { return graph.edges.size() <= 2 * static_cast<size_t>(graph.n); }

bool better(const Judged& a, const Judged& b, bool sparse) {
    if (sparse && a.through != b.through) return a.through < b.through;
    return a.seen < b.seen;
}

// A layout's centres as the reach step leaves them, its segments, and how they are judged.
struct Drawn {
    GraphLayout layout;
    Judged judged;
};

std::optional<Drawn> drawn(const std::vector<Pixel>& points, const Graph& graph) {
    std::optional<GraphLayout> layout = drawn_by_reach(points, graph, kMargin);
    if (!layout) return std::nullopt;
    const Judged judged{passes_through(*layout, graph), unreadability(layout->vertices, layout->segments, graph,
                                                                      edge_crossings(layout->vertices, graph))};
    return Drawn{std::move(*layout), judged};
}

// The least unreadable framing of a layout: turned through 12 angles (4 in a graph of more than
// 4 edges a vertex, crossed however it is drawn) and scaled three ways.
std::vector<Pixel> best_framing(const Candidate& layout, const Graph& graph) {
    const int turns = !layout.turns ? 1 : graph.edges.size() > 4 * static_cast<size_t>(graph.n) ? 4 : 12;
    const int crossed = edge_crossings(framed(layout.at, Turn{}, 1), graph);
    double least = std::numeric_limits<double>::max();
    std::vector<Pixel> best;
    for (int k = 0; k < turns; ++k)
        for (double stretch : {1.0, 1.5, 3.0}) {
            std::vector<Pixel> at = framed(layout.at, turn(k * std::numbers::pi / turns), stretch);
            const double seen = unreadability(at, centre_lines(at, graph), graph, crossed);
            if (seen < least) least = seen, best = std::move(at);
        }
    return best;
}

// The readiest of the program's own layouts: each candidate in its least unreadable framing,
// untangled and taken through the reach step, and the best of what is then drawn kept; where that
// still has a segment through a circle in a sparse graph, each drawing in turn, the best first,
// has the vertices in such trouble moved anywhere they help, until one is clear. Alike every
// time, in every build. Nothing where no candidate finds segment ends for every edge.
std::optional<GraphLayout> own_layout(const Graph& graph) {
    const bool sparse = is_sparse(graph);
    std::vector<Drawn> drawings;
    for (const Candidate& layout : candidates(graph)) {
        std::vector<Pixel> points = best_framing(layout, graph);
        untangle(&points, graph);
        if (std::optional<Drawn> d = drawn(points, graph)) drawings.push_back(std::move(*d));
    }
    if (drawings.empty()) return std::nullopt;
    // Stable: of two alike, the one found first.
    std::stable_sort(drawings.begin(), drawings.end(),
                     [sparse](const Drawn& a, const Drawn& b) { return better(a.judged, b.judged, sparse); });
    if (sparse && drawings.front().judged.through > 0)
        for (size_t i = 0; i < drawings.size(); ++i) {
            std::vector<Pixel> points = drawings[i].layout.vertices;
            relieve(&points, graph);
            std::optional<Drawn> d = drawn(points, graph);
            if (d && better(d->judged, drawings.front().judged, sparse)) drawings.front() = std::move(*d);
            if (drawings.front().judged.through == 0) break;
        }
    return std::move(drawings.front().layout);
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

std::vector<std::vector<Position>> candidate_layouts(const Graph& graph) {
    std::vector<std::vector<Position>> out;
    if (graph.n > 0)
        for (Candidate& c : candidates(graph)) out.push_back(std::move(c.at));
    return out;
}

GraphLayout place_graph(const Graph& graph, const std::string& name) {
    if (graph.n == 0) return {};
    std::optional<GraphLayout> layout =
        graph.positions.empty() ? own_layout(graph) : drawn_by_reach(fitted(graph.positions), graph, kInside);
    if (!layout) throw GraphError(name + ": no drawing of it lets every edge be seen");
    return std::move(*layout);
}

}  // namespace platform
