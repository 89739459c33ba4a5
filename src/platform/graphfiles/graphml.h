// SPDX-License-Identifier: MIT
// GraphML graph files written, through Boost.Graph's header-only writer.
#pragma once
#include <string>

#include "platform/graphfiles/graphfile.h"

namespace platform {

// The drawing as undirected GraphML: `x`, `y` on the screen, and once coloured `colour` and
// `fillcolor`, where any has one its `name` (what XML cannot hold as U+FFFD); the graph's
// `left_out`.
std::string graphml_text(const SavedDrawing& drawing);

}  // namespace platform
