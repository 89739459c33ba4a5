// SPDX-License-Identifier: MIT
// DOT graph files (Graphviz), through Graphviz's own cgraph library.
#pragma once
#include <string>
#include <string_view>

#include "platform/graphfiles/graphfile.h"

namespace platform {

// Reads DOT text named name in messages: its one graph, with `pos` where every vertex has one,
// within the bounds of scan_dot. A directed graph is read as undirected (Graph::directed).
// Throws GraphError, also for any error or warning of cgraph's.
Graph read_dot(const std::string& text, const std::string& name);

// Whether text that a file's name says nothing of is DOT: its first word, after the comments and
// preprocessor lines a file may open with, is `strict`, `graph` or `digraph`, in any case.
bool starts_as_dot(std::string_view start);

// The drawing as an undirected DOT graph: `pos` in points with y upwards (as `neato -n` reads
// it), once coloured `colour`, `fillcolor` and `style=filled`, and a name as its `label`.
std::string dot_text(const SavedDrawing& drawing);

}  // namespace platform
