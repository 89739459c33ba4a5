// SPDX-License-Identifier: MIT
// How hard a drawing of a graph is to read, and the measures of it that untangling counts again
// vertex by vertex. Every value is exact in doubles or rounded by IEEE rules, the same in every
// build.
#pragma once
#include <algorithm>
#include <vector>

#include "platform/graphfiles/graphfile.h"
#include "platform/layout/layout.h"

namespace platform {

// A segment nearer than this to a centre seems to touch the vertex's circle (radius 17).
constexpr double kNear = 26;
// A segment nearer than this runs into the circle, or along its outline: it reads as an edge.
constexpr double kThrough = 18;

// The square of the distance from p to segment ab. Coordinates are whole pixels, so a segment's
// squared length is 0 or at least 1, and dividing by at least 1 changes nothing else.
inline double squared_to_segment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / std::max(dx * dx + dy * dy, 1.0), 0.0, 1.0);
    const double x = ax + t * dx - px, y = ay + t * dy - py;
    return x * x + y * y;
}

// Whether p lies farther than margin outside the box that a and b span: then no nearer to ab.
inline bool beyond(double px, double py, double ax, double ay, double bx, double by, double margin) {
    return px <= std::min(ax, bx) - margin || px >= std::max(ax, bx) + margin || py <= std::min(ay, by) - margin ||
           py >= std::max(ay, by) + margin;
}

// Which side of the line through a and b point p lies on, times a length: exact in doubles.
inline double side(double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Whether segments ab and cd, whose boxes meet, cross at a point inside both (not at an end:
// edges with an end in common meet there, and a segment through a vertex's centre is counted as
// passing near it).
inline bool crosses(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    return side(ax, ay, bx, by, cx, cy) * side(ax, ay, bx, by, dx, dy) < 0 &&
           side(cx, cy, dx, dy, ax, ay) * side(cx, cy, dx, dy, bx, by) < 0;
}

// Pairs of edges without a common end that cross, the edges drawn from centre to centre.
int edge_crossings(const std::vector<Pixel>& points, const Graph& graph);

// Each edge as a line from centre to centre, as a layout has it before its segments' ends.
std::vector<Segment> centre_lines(const std::vector<Pixel>& points, const Graph& graph);

// How hard the drawing with its vertices at points and its edges along lines (one per edge) is to
// read, the lower the better; crossed is its edge_crossings, which turning and framing keep.
double unreadability(const std::vector<Pixel>& points, const std::vector<Segment>& lines, const Graph& graph,
                     int crossed);

// The times a drawn segment passes through the circle of a vertex its edge does not join, or
// along its outline: there it reads as an edge that is not in the graph.
int passes_through(const GraphLayout& drawn, const Graph& graph);

}  // namespace platform
