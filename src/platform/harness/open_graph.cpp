// SPDX-License-Identifier: MIT
// Natively the session is made in a child process under the reading bounds, and a stop signal
// ends it at once, a FIFO that never opens included.
#include "platform/harness/open_graph.h"

#include <string>

#include "platform/graphfiles/bounded_read.h"
#include "platform/harness/signals.h"

namespace platform {

std::optional<GraphFileSession> open_graph_file(const std::string& path) {
    // A flag for whether the graph was directed, the count of names, each name after its length
    // and a colon, then the session's text.
    const std::optional<std::string> text = read_bounded(
        path,
        [&path] {
            GraphFileSession session = graph_file_session(path);
            std::string out = (session.directed ? "1" : "0") + std::to_string(session.names.size()) + ":";
            for (const std::string& name : session.names) out += std::to_string(name.size()) + ":" + name;
            return out + session.script;
        },
        stop_requested);
    if (!text) return std::nullopt;
    GraphFileSession session;
    session.directed = text->front() == '1';
    size_t at = 1;
    auto number = [&] {
        const size_t colon = text->find(':', at);
        const size_t value = std::stoul(text->substr(at, colon - at));
        at = colon + 1;
        return value;
    };
    for (size_t count = number(); count > 0; --count) {
        const size_t size = number();
        session.names.push_back(text->substr(at, size));
        at += size;
    }
    session.script = text->substr(at);
    return session;
}

}  // namespace platform
