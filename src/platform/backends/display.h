// SPDX-License-Identifier: MIT
// Presents the screen: a crisp, integer-scaled SDL2 window, or nothing when headless.
#pragma once
#include <string>

namespace platform {

struct MouseState;

// Opens the window (nothing when headless); false with a reason when no display can be had.
bool open_display(std::string* reason);

// Window or headless for the next open_display; scale 0 picks the largest integer up to 3
// that fits the desktop.
void configure_display(bool window, int scale);
// Closes the window if one is open; the screen keeps its picture.
void close_display();
bool display_open();

// Handles pending window events (waiting up to wait_ms for the first), shows or hides the
// pointer as last asked, and presents what differs from the frame last presented when a frame
// is due. Stops after a button change, so every press and release
// is seen by a poll. Returns true when there was an event.
bool service_display(int wait_ms);
// The pointer as the window last saw it, in screen pixels, and the buttons.
MouseState window_mouse();
// True once the window was closed, or SIGINT or SIGTERM arrived.
bool window_closed();

// Shows or hides the system pointer over the window, from the next time the window is
// serviced (a poll, a delay, or drawing that goes on for a frame).
void show_pointer(bool visible);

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

}  // namespace platform
