// SPDX-License-Identifier: MIT
// The screen: 640 x 480 palette indices, the standard 16-colour palette.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Rgb {
    uint8_t r, g, b;
};

// The standard 16-colour palette, index 0 black to 15 white.
inline constexpr std::array<Rgb, 16> kPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

struct Framebuffer {
    std::array<uint8_t, kWidth * kHeight> pixels{};  // palette indices 0 ... 15
    bool dirty = true;                               // changed since the display last showed it

    static bool inside(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * kWidth + x]; }
    // Clipped: a point off the screen is ignored.
    void set(int x, int y, uint8_t index) {
        if (!inside(x, y)) return;
        pixels[static_cast<size_t>(y) * kWidth + x] = index & 15;
        dirty = true;
    }
    void clear() {
        pixels.fill(0);
        dirty = true;
    }
};

// The one screen the program draws on.
Framebuffer& screen();

}  // namespace platform
