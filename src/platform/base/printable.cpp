// SPDX-License-Identifier: MIT
// Making outside words safe to print.
#include "platform/base/printable.h"

#include <cstdio>

namespace platform {

std::string shown(std::string_view word, size_t longest) {
    std::string out;
    for (size_t i = 0; i < word.size() && i < longest; ++i) {
        // Unsigned, since a negative char would fail the range test yet print as more than two hex
        // digits.
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    // The limit counts bytes read, not characters written: 24 control bytes give 96 characters
    // before the dots.
    if (word.size() > longest) out += "...";
    return out;
}

// The text must not be empty, as its first byte is read unchecked.
size_t utf8_length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // 80 to BF only continue a character, and C0 and C1 could only start overlong forms.
    const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    if (length == 0 || text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    // No overlong forms, surrogates or code points past U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

std::string shown_text(std::string_view text, size_t longest) {
    std::string out;
    size_t i = 0;
    while (i < text.size() && i < longest) {
        const size_t length = static_cast<unsigned char>(text[i]) >= 0x80 ? utf8_length(text.substr(i)) : 0;
        if (length > 0 && i + length <= longest) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        // A valid character that crosses the limit ends the text whole: with longest 4, "abc" and
        // a two-byte character give "abc...".
        if (length > 0) break;
        // Escaping one byte at a time lets a valid character right after a broken sequence still
        // be recognised.
        out += shown(text.substr(i, 1), 1);
        ++i;
    }
    if (i < text.size()) out += "...";
    return out;
}

}  // namespace platform
