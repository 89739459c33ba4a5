// SPDX-License-Identifier: MIT
// Session scripts read: a script's text, or its file, into timed actions.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/harness/script.h"

namespace platform {

// Parses script text named name in messages; throws ScriptError "NAME:LINE: what is wrong".
Script parse_script(std::string_view text, const std::string& name);
// Reads and parses a script file, a line at a time; throws ScriptError.
Script load_script(const std::string& path);

// The run's script: the drawing of an opened graph, played at once, then the replay (if any)
// with its times moved past the drawing. Throws ScriptError "REPLAY: after the drawing of GRAPH,
// ..." when the two together pass a script's time or cost.
Script after_drawing(Script drawing, std::optional<Script> replay);

}  // namespace platform
