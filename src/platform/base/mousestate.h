// SPDX-License-Identifier: MIT
// What a mouse poll sees: where the pointer is and which buttons are down.
#pragma once

namespace platform {

struct MouseState {
    int x = 0, y = 0;  // screen pixels
    int buttons = 0;   // left 1, right 2, middle 4
    friend bool operator==(const MouseState&, const MouseState&) = default;
};

}  // namespace platform
