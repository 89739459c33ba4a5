// SPDX-License-Identifier: MIT
// Natively the session is made in a child process under the reading bounds, and a stop signal
// ends it at once, a FIFO that never opens included.
#include "platform/harness/open_graph.h"

#include "platform/graphfiles/bounded_read.h"
#include "platform/harness/signals.h"
#include "platform/layout/session_text.h"

namespace platform {

std::optional<GraphFileSession> open_graph_file(const std::string& path) {
    const std::optional<std::string> text = read_bounded(
        path, [&path] { return session_text(graph_file_session(path)); }, stop_requested);
    if (!text) return std::nullopt;
    return session_of_text(*text);
}

}  // namespace platform
