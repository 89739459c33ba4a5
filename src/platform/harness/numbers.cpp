// SPDX-License-Identifier: MIT
// Numbers in the line formats: decimal digits only, bounded, and a clear reason otherwise.
#include "platform/harness/numbers.h"

#include <charconv>

#include "platform/harness/printable.h"

namespace platform {

std::optional<int64_t> bounded_number(std::string_view word, int64_t max, std::string* why) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (end != word.data() + word.size() || (error != std::errc() && error != std::errc::result_out_of_range)) {
        *why = "must be a number, not '" + shown(word) + "'";
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range || value < 0 || value > max) {
        *why = "must be 0 ... " + std::to_string(max);
        return std::nullopt;
    }
    return value;
}

}  // namespace platform
