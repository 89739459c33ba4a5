// SPDX-License-Identifier: MIT
// GraphML graph files read, through Boost.Graph's compiled reader.
#pragma once
#include <string>

#include "platform/graphfiles/graphfile.h"

namespace platform {

// Reads GraphML text named name in messages: its first graph, with the vertices' `x` and `y`
// where every vertex has both. A directed graph is read as undirected, with one line on
// stderr. Throws GraphError.
Graph read_graphml(const std::string& text, const std::string& name);

}  // namespace platform
