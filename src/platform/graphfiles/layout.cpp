// SPDX-License-Identifier: MIT
// Placing an opened graph: the clearest of a few force-directed and circular layouts where the
// file gives no positions, the positions fitted into the drawing area and pulled apart where
// needed, and the segment ends.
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
#include <cstdlib>
#include <limits>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

// Where centres may go, both bounds inclusive.
struct Box {
    int left, right, top, bottom;
    bool holds(Pixel p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// Centres whose circle (radius 17) stays inside the white work area, above the prompt line
// that "Colorea" writes at y = 340: what a file's positions are held to.
constexpr Box kInside{20, 620, 46, 320};
// The program's own layouts and the positions it scales: a circle keeps 10 pixels of white
// from the work area's border and 6 from the prompt.
constexpr Box kMargin{28, 612, 54, 316};
constexpr int kReach = 40;      // a segment end joins a vertex less than this away in x and in y
constexpr int kApart = 42;      // centres this far apart leave each vertex the points within 2 of it
constexpr double kEndOut = 20;  // a segment starts just outside its vertex's circle

int chebyshev(Pixel a, Pixel b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }
double squared(Pixel a, Pixel b) { return double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y); }
bool within_reach(Pixel centre, Pixel p) { return chebyshev(centre, p) < kReach; }
bool in_placement_area(double x, double y) { return x > 1 && x < 639 && y > 27 && y < 328; }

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

// Pairs of edges without a common end that cross.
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
    const bool own = graph.positions.empty();
    layout.vertices = own ? own_layout(graph) : fitted(graph.positions);
    std::optional<std::vector<Segment>> ends;
    if (apart(layout.vertices, kReach)) ends = segments(layout.vertices, graph);
    if (!ends) {
        layout.vertices = spread(layout.vertices, own ? kMargin : kInside);
        ends = segments(layout.vertices, graph);
    }
    if (!ends) throw GraphError(name + ": no drawing of it lets every edge be seen");
    layout.segments = std::move(*ends);
    return layout;
}

}  // namespace platform
