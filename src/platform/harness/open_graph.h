// SPDX-License-Identifier: MIT
// The graph file a run opens, read within the bounds the manual page states whatever it holds.
#pragma once
#include <optional>
#include <string>

#include "platform/layout/drawing.h"

namespace platform {

// The session that draws the graph file at path (graph_file_session), read where it cannot cost
// more than its bounds; nothing when a stop signal came first. Throws GraphError.
std::optional<GraphFileSession> open_graph_file(const std::string& path);

}  // namespace platform
