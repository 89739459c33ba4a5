// SPDX-License-Identifier: MIT
// Where an opened graph goes on the screen: its vertices' centres and a segment per edge, by
// the rules a drawing made with the mouse obeys.
#pragma once
#include <string>
#include <vector>

#include "platform/graphfiles/graphfile.h"

namespace platform {

struct Pixel {
    int x = 0, y = 0;
    bool operator==(const Pixel&) const = default;
};

struct Segment {
    Pixel from, to;
};

struct GraphLayout {
    std::vector<Pixel> vertices;    // in the graph's order
    std::vector<Segment> segments;  // segments[i] draws the graph's edges[i]
};

// Every centre inside the white area with its whole circle; every segment end within reach of
// its own vertex and of no other, inside the placement area, the segment neither horizontal nor
// vertical. The file's positions are kept where they already obey (scaled into the area, with a
// margin, where they lie outside it), else moved as little as the rules need; without positions
// the graph is laid out with that margin by the program's own choice among Boost.Graph's
// force-directed layouts and a circle (what is finally drawn judged: edges through circles they
// do not join, edges passing near them, crossings, narrow angles, crowded centres), the same in
// every build, natively and in the page. Throws GraphError naming name.
GraphLayout place_graph(const Graph& graph, const std::string& name);

// The layouts place_graph chooses among for a graph without positions, before they are turned,
// framed and untangled, in the order it weighs them; none for an empty graph.
std::vector<std::vector<Position>> candidate_layouts(const Graph& graph);

}  // namespace platform
