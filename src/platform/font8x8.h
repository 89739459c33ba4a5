// SPDX-License-Identifier: MIT
// Our own 8 x 8 bitmap font for printable ASCII (32 ... 126).
#pragma once
#include <array>
#include <cstdint>

namespace platform {

// One byte per row, top row first; bit 7 is the leftmost pixel. Glyphs keep column 7 blank,
// and only g j p q y (and a few symbols) reach into row 7.
using Glyph = std::array<uint8_t, 8>;

// The glyph of c, or null for a byte outside 32 ... 126.
const Glyph* glyph(unsigned char c);

}  // namespace platform
