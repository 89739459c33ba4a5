// SPDX-License-Identifier: MIT
// A graph file's session as one text, as it crosses from the process or module that read the
// file to the program's.
#pragma once
#include <string>
#include <string_view>

#include "platform/layout/drawing.h"

namespace platform {

// A flag for whether the graph was directed, the count of names, each name after its length and
// a colon; the count of colours, each colour + 1 and a colon; the count of edges, each end and a
// colon; then the script.
std::string session_text(const GraphFileSession& session);
// The session session_text made of it.
GraphFileSession session_of_text(std::string_view text);

}  // namespace platform
