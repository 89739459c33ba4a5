// SPDX-License-Identifier: MIT
// Words from outside (script words, paths, option values) as a message may show them.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Printable ASCII kept, every other byte as \xNN, cut after `longest` bytes with "...": a
// message stays one line that a terminal shows as written.
std::string shown(std::string_view word, size_t longest = 24);

// A path or an option value: the same, cut later.
inline std::string shown_path(std::string_view path) { return shown(path, 160); }

}  // namespace platform
