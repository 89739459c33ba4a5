// SPDX-License-Identifier: MIT
// Session scripts read: a script's text, or its file, into timed actions.
#pragma once
#include <string>
#include <string_view>

#include "platform/harness/script.h"

namespace platform {

// Parses script text named name in messages; throws ScriptError "NAME:LINE: what is wrong".
// exact: the run colours as with --exact whatever the script says, and its replay is charged so.
Script parse_script(std::string_view text, const std::string& name, bool exact = false);
// Reads and parses a script file, a line at a time; throws ScriptError.
Script load_script(const std::string& path, bool exact = false);

// The run's script: the drawing of an opened graph, played at once, then the script of the file
// replay (if not empty) with its times moved past the drawing, read as one script with it.
// Throws ScriptError "REPLAY:LINE: after the drawing of GRAPH, ..." at the replay's line that
// takes the two together past a script's time or cost.
Script after_drawing(Script drawing, const std::string& replay, bool exact);

}  // namespace platform
