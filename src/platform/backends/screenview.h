// SPDX-License-Identifier: MIT
// What every back end shares to show the screen: where it sits in an output and how pointer
// positions map back to it, which part changed since the last frame, and the palette as
// 32-bit pixels.
#pragma once
#include <array>
#include <cstdint>

#include "platform/base/framebuffer.h"

namespace platform {

// Where the screen sits in an output of out_w x out_h pixels: the largest integer scale (at
// least 1), centred, black borders around.
struct Placement {
    int x, y, scale;
};
Placement place_screen(int out_w, int out_h);

// The window on a desktop whose usable area is (ux, uy, uw, uh), in window units: the asked
// scale (0: the largest up to 3) reduced to the largest that fits, centred in the area.
struct WindowPlan {
    int x, y, scale;
};
WindowPlan plan_window(int asked, int ux, int uy, int uw, int uh);

// A point in window units to screen pixels through the placement, clamped to the screen.
struct Point {
    int x, y;
};
Point window_to_screen(int wx, int wy, int win_w, int win_h, int out_w, int out_h);

// A part of the screen, in screen pixels; x1 and y1 excluded.
struct Area {
    int x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};
constexpr Area kWholeScreen{0, 0, kWidth, kHeight};

using Pixels = std::array<uint8_t, kWidth * kHeight>;

// The bounding box of the pixels of now that differ from was, widened to whole runs of eight
// columns; empty when none differ.
Area changed_area(const Pixels& now, const Pixels& was);

// The palette as 0xAARRGGBB words, opaque.
const std::array<uint32_t, 16>& argb_palette();

}  // namespace platform
