// SPDX-License-Identifier: MIT
// The window's own keys, outside the program's input: Ctrl+S writes the drawing as a graph file,
// F12 the screen as a PNG, each said in the window's title for a few seconds and on stderr.
#pragma once
#include <string>

namespace platform {

// Writes the drawing as it stands to path as a graph file of the format its name gives; false
// with why when it could not.
using DrawingWriter = bool (*)(const std::string& path, std::string* error);

// Where the keys write: drawing_path and screen_path when not empty (--save's and
// --screenshot's), else a new dated file in the working directory for each press.
void set_host_keys(DrawingWriter drawing, std::string drawing_path, std::string screen_path);

// Serves every key pressed since the last time, in order.
void serve_host_keys();

}  // namespace platform
