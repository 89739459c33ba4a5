// SPDX-License-Identifier: MIT
// Words and numbers in the line formats: words between blanks; numbers of decimal digits only,
// bounded, with a clear reason otherwise.
#include "platform/base/numbers.h"

#include <algorithm>
#include <charconv>

#include "platform/base/printable.h"

namespace platform {

size_t split_words(std::string_view line, std::span<std::string_view> words) {
    constexpr std::string_view kSpace = " \t\r\v\f";
    size_t count = 0;
    for (size_t at = line.find_first_not_of(kSpace); at != std::string_view::npos;
         at = line.find_first_not_of(kSpace, at)) {
        // The last word may have no blank after it: npos is then cut down to the line's length.
        const size_t end = std::min(line.find_first_of(kSpace, at), line.size());
        // The stored views point into the line's own characters, so these must outlive them.
        if (count < words.size()) words[count] = line.substr(at, end - at);
        ++count;
        at = end;
    }
    return count;
}

std::optional<int64_t> bounded_number(std::string_view word, int64_t max, std::string* why) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // An empty word fails by its error code, 12x by stopping at the x; overflow passes on to the
    // range message below.
    if (end != word.data() + word.size() || (error != std::errc() && error != std::errc::result_out_of_range)) {
        *why = "must be a number, not '" + shown(word) + "'";
        return std::nullopt;
    }
    // On overflow from_chars leaves value at 0, which would pass the bounds, so the error is
    // tested too.
    if (error == std::errc::result_out_of_range || value < 0 || value > max) {
        *why = "must be 0 ... " + std::to_string(max);
        return std::nullopt;
    }
    return value;
}

}  // namespace platform
