// SPDX-License-Identifier: MIT
// The 8 x 8 font's shape rules: which bytes have glyphs, the blank column, the descender row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/font8x8.h"

namespace {

// Passes all 256 byte values to the glyph lookup and checks each result against the shape rules,
// then checks the bottom row for two lists of letters, one that must leave it empty and one that
// must use it.
TEST(Font, CoversPrintableAsciiInSevenColumnsWithDescendersOnlyBelow) {
    for (int c = 0; c < 256; ++c) {
        const platform::Glyph* glyph = platform::glyph(static_cast<unsigned char>(c));
        ASSERT_EQ(glyph != nullptr, c >= 32 && c <= 126) << c;
        if (!glyph) continue;
        // Bit 0 is the rightmost column, so keeping it clear separates letters drawn in
        // neighbouring cells.
        for (uint8_t row : *glyph) EXPECT_EQ(row & 1, 0) << "column 7 is the gap, in " << char(c);
        const bool blank = std::all_of(glyph->begin(), glyph->end(), [](uint8_t r) { return r == 0; });
        EXPECT_EQ(blank, c == ' ') << char(c);
    }
    for (unsigned char c : std::string("ABCXYZabcdefhiklmnorstuvwxz0123456789&():-"))
        EXPECT_EQ((*platform::glyph(c))[7], 0) << c << " reaches into the descender row";
    for (unsigned char c : std::string("gjpqy")) EXPECT_NE((*platform::glyph(c))[7], 0) << c;
}

}  // namespace
