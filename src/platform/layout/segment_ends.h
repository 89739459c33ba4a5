// SPDX-License-Identifier: MIT
// The reach step: centres brought apart as far as the drawing's reach needs, and a segment per
// edge whose ends the vertex mode and "Colorea" give to that edge's own vertices.
#pragma once
#include <optional>
#include <vector>

#include "platform/layout/layout.h"
#include "platform/layout/placement.h"

namespace platform {

// The drawing of graph with its vertices at centres where they are within reach of no other and
// every edge finds its ends there; else with every vertex moved to the nearest point of box clear
// of those before it. Nothing where some edge finds no ends even so.
std::optional<GraphLayout> drawn_by_reach(const std::vector<Pixel>& centres, const Graph& graph, const Box& box);

}  // namespace platform
