// SPDX-License-Identifier: MIT
// Making outside words safe to print.
#include "platform/base/printable.h"

#include <cstdio>

namespace platform {

std::string shown(std::string_view word, size_t longest) {
    std::string out;
    for (size_t i = 0; i < word.size() && i < longest; ++i) {
        // Unsigned, as a negative char would widen to a negative int and print as more than two
        // hex digits.
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    // The limit counts input bytes: 24 unprintable ones come out as 96 characters before the dots.
    if (word.size() > longest) out += "...";
    return out;
}

}  // namespace platform
