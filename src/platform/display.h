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

// Handles pending window events (waiting up to wait_ms for the first) and presents the screen
// when it changed and a frame is due. Stops after a button change, so every press and release
// is seen by a poll. Returns true when there was an event.
bool service_display(int wait_ms);
// The pointer as the window last saw it, in screen pixels, and the buttons.
MouseState window_mouse();
// True once the window was closed, or SIGINT or SIGTERM arrived.
bool window_closed();

// Shows or hides the system pointer over the window.
void show_pointer(bool visible);

// Where the screen sits in an output of out_w x out_h pixels: the largest integer scale (at
// least 1), centred, black borders around.
struct Placement {
    int x, y, scale;
};
Placement place_screen(int out_w, int out_h);

// A point in window units to screen pixels through the placement, clamped to the screen.
struct Point {
    int x, y;
};
Point window_to_screen(int wx, int wy, int win_w, int win_h, int out_w, int out_h);

}  // namespace platform
