// SPDX-License-Identifier: MIT
// What every step of placing a graph shares: the boxes centres may take, the reach that joins a
// segment end to a vertex, and distances between pixels.
#pragma once
#include <algorithm>
#include <cstdlib>

#include "platform/layout/layout.h"

namespace platform {

// Where centres may go, both bounds inclusive.
struct Box {
    int left, right, top, bottom;
    bool holds(Pixel p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// Centres whose circle (radius 17) stays inside the white work area, above the prompt line
// that "Colorea" writes at y = 340: what a file's positions are held to.
constexpr Box kInside{20, 620, 46, 320};
// The program's own layouts and the positions it scales: a circle keeps 10 pixels of white
// from the work area's border and 6 from the prompt.
constexpr Box kMargin{28, 612, 54, 316};
constexpr int kReach = 40;  // a segment end joins a vertex less than this away in x and in y
constexpr int kApart = 42;  // centres this far apart leave each vertex the points within 2 of it

// Where a segment end may lie: inside the work area's border.
inline bool in_placement_area(double x, double y) { return x > 1 && x < 639 && y > 27 && y < 328; }

inline int chebyshev(Pixel a, Pixel b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }
inline double squared(Pixel a, Pixel b) { return double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y); }

}  // namespace platform
