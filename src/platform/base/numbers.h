// SPDX-License-Identifier: MIT
// Words and numbers in the line formats the run reads (session scripts, DIMACS graphs).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Splits a line at blanks (space, tabs, CR, VT, FF) into as many words as fit in words; returns
// how many the line has, which may be more.
size_t split_words(std::string_view line, std::span<std::string_view> words);

// The word read whole as a number 0 ... max; otherwise nullopt, and *why ends the message:
// "must be a number, not 'WORD'" or "must be 0 ... MAX".
std::optional<int64_t> bounded_number(std::string_view word, int64_t max, std::string* why);

}  // namespace platform
