// SPDX-License-Identifier: MIT
// The session as one text: names are any bytes, so each goes after its length.
#include "platform/layout/session_text.h"

#include <charconv>

namespace platform {

// Writes a session as one run of text and reads it back by moving a single offset through it. Both
// functions must keep the same field order, since nothing in the text names a field. A count or
// length goes before what it measures, so a colon or digit inside a name is not taken for a
// separator; the script comes last and needs no length.
std::string session_text(const GraphFileSession& session) {
    std::string out = (session.directed ? "1" : "0") + std::to_string(session.names.size()) + ":";
    for (const std::string& name : session.names) out += std::to_string(name.size()) + ":" + name;
    out += std::to_string(session.colours.size()) + ":";
    // The reader parses unsigned numbers, which take no minus sign, so a colour of -1 travels as
    // 0.
    for (int colour : session.colours) out += std::to_string(colour + 1) + ":";
    out += std::to_string(session.edges.size()) + ":";
    for (auto [u, v] : session.edges) out += std::to_string(u) + ":" + std::to_string(v) + ":";
    return out + session.script;
}

GraphFileSession session_of_text(std::string_view text) {
    GraphFileSession session;
    session.directed = text.front() == '1';
    size_t at = 1;
    auto number = [&] {
        size_t value = 0;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
        at = static_cast<size_t>(end - text.data()) + 1;  // past the colon
        return value;
    };
    for (size_t count = number(); count > 0; --count) {
        const size_t size = number();
        session.names.emplace_back(text.substr(at, size));
        at += size;
    }
    for (size_t count = number(); count > 0; --count) session.colours.push_back(static_cast<int>(number()) - 1);
    for (size_t count = number(); count > 0; --count) {
        // Read in a statement of its own: the order in which a call's arguments are evaluated is
        // unspecified.
        const int u = static_cast<int>(number());
        session.edges.emplace_back(u, static_cast<int>(number()));
    }
    session.script = text.substr(at);
    return session;
}

}  // namespace platform
