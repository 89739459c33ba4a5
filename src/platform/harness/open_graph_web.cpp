// SPDX-License-Identifier: MIT
// In the page the graph files' own module reads the file, within a memory limit of its own.
#include "platform/harness/open_graph.h"

namespace platform {

std::optional<GraphFileSession> open_graph_file(const std::string& path) { return graph_file_session(path); }

}  // namespace platform
