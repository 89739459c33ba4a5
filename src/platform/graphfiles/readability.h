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

// How hard the drawing with its vertices at points is to read, the lower the better; crossed is
// its edge_crossings, which turning and framing keep.
double unreadability(const std::vector<Pixel>& points, const Graph& graph, int crossed);

// A layout of the program's own made easier to read by moving vertices in trouble, one at a
// time, within the margin box and out of each other's reach.
void untangle(std::vector<Pixel>* points, const Graph& graph);

}  // namespace platform
