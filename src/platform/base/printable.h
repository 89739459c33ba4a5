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

// The length of the UTF-8 character past ASCII at text's start, or 0 where none begins there.
size_t utf8_length(std::string_view text);

// Text of a user's own (a vertex's name): the same, but a valid UTF-8 character past ASCII is
// kept, so that a terminal or a title shows it; cut at a character's end.
std::string shown_text(std::string_view text, size_t longest);

// A path or an option value: the same, cut later.
inline std::string shown_path(std::string_view path) { return shown(path, 160); }

}  // namespace platform
