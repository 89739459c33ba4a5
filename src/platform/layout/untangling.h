// SPDX-License-Identifier: MIT
// The local improvement of a layout: vertices stepped aside where that makes the drawing easier
// to read, as readability weighs it.
#pragma once
#include <vector>

#include "platform/graphfiles/graphfile.h"
#include "platform/layout/layout.h"

namespace platform {

// A layout of the program's own made easier to read by moving vertices in trouble, one at a
// time, within the margin box and out of each other's reach.
void untangle(std::vector<Pixel>* points, const Graph& graph);

// Vertices in trouble with edges passing near them moved anywhere in the margin box where that
// helps: slower than untangling, for the drawings where it left such trouble.
void relieve(std::vector<Pixel>* points, const Graph& graph);

}  // namespace platform
