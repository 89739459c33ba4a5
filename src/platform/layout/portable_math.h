// SPDX-License-Identifier: MIT
// The layout's trigonometry, the same to the last bit in every build: only the basic operations
// and the square root, which IEEE arithmetic rounds alike everywhere, where the C libraries'
// sin, cos, atan2 and hypot differ in their last bits (and a layout's choices with them).
#pragma once

namespace platform {

struct Turn {
    double cos = 1, sin = 0;
};

// The cosine and sine of an angle in radians (of at most a few turns either way).
Turn turn(double radians);

// The angle of the direction (x, y) in radians, -pi ... pi, as atan2(y, x) gives it; 0 for (0, 0).
double angle_of(double x, double y);

// The length of (x, y), of magnitudes a layout has (no overflow on the way).
double length(double x, double y);

}  // namespace platform
