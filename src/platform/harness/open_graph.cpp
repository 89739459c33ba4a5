// SPDX-License-Identifier: MIT
// Natively the session is made in a child process under the reading bounds, and a stop signal
// ends it at once, a FIFO that never opens included.
#include "platform/harness/open_graph.h"

#include "platform/graphfiles/bounded_read.h"
#include "platform/harness/signals.h"

namespace platform {

std::optional<GraphFileSession> open_graph_file(const std::string& path) {
    // The session's text after a flag for whether the graph was directed.
    const std::optional<std::string> text = read_bounded(
        path,
        [&path] {
            GraphFileSession session = graph_file_session(path);
            return (session.directed ? "1" : "0") + session.script;
        },
        stop_requested);
    if (!text) return std::nullopt;
    return GraphFileSession{text->substr(1), text->front() == '1'};
}

}  // namespace platform
