// SPDX-License-Identifier: MIT
// How hard a drawing of a graph is to read, and the local improvement that steps vertices aside
// where that makes it easier.
#pragma once
#include <vector>

#include "platform/graphfiles/graphfile.h"
#include "platform/graphfiles/layout.h"

namespace platform {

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

// A layout of the program's own made easier to read by moving vertices in trouble, one at a
// time, within the margin box and out of each other's reach.
void untangle(std::vector<Pixel>* points, const Graph& graph);

// Vertices in trouble with edges passing near them moved anywhere in the margin box where that
// helps: slower than untangling, for the drawings where it left such trouble.
void relieve(std::vector<Pixel>* points, const Graph& graph);

}  // namespace platform
