// SPDX-License-Identifier: MIT
// Numbers in the line formats the run reads (session scripts, DIMACS graphs).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The word read whole as a number 0 ... max; otherwise nullopt, and *why ends the message:
// "must be a number, not 'WORD'" or "must be 0 ... MAX".
std::optional<int64_t> bounded_number(std::string_view word, int64_t max, std::string* why);

}  // namespace platform
