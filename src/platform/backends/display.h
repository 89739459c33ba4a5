// SPDX-License-Identifier: MIT
// Presents the screen through the back end of the run: the window, or nothing when headless.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

struct MouseState;
enum class HostRequest : uint8_t;

// Window or headless for the next open_display; scale 0 picks the largest integer up to 3
// that fits the desktop.
void configure_display(bool window, int scale);
// Opens the back end configured; false with a reason (naming the back end) when it cannot.
bool open_display(std::string* reason);
// Closes the window if one is open; the screen keeps its picture.
void close_display();

// Handles pending events, waiting for the first up to wait_ms (negative: however long) or as
// long as the back end can afford, then shows or hides the pointer as last asked and presents
// what differs from the frame last presented when a frame is due. Before a wait longer than a
// frame, what was drawn is presented, and what a frame cannot show yet ends the wait when its
// frame falls due. Stops after a button change, so every press and release is seen by a poll.
// Returns true when there was an event. With nothing open the wait is headless's, a sleep.
bool service_display(int wait_ms);
// The graphics layer drew: presents when a frame is due, so drawing that goes on for a while
// is seen as it goes; nothing while no window shows.
void display_drawn();
// The pointer as the window last saw it, in screen pixels, and the buttons.
MouseState window_mouse();
// True once the window was closed by its user or taken away.
bool window_closed();

// The oldest host key request of the back end open not yet taken, or None.
HostRequest take_host_request();
// Shows line beside the screen for ms (the window's title), when a window is open.
void show_note(const std::string& line, int ms);
// Shows line in a box of the window's back end, whether a window is open or not (for a refusal
// before one opens); nothing in a build whose window has no such box.
void show_alert(const std::string& line);

// Shows or hides the system pointer over the window, from the next time the window is
// serviced (a poll, a delay, or drawing that goes on for a frame).
void show_pointer(bool visible);

// A line beside the screen for the user (the window's title names the vertex under the
// pointer); the back end is told only when it changes.
void set_title_line(const std::string& line);

}  // namespace platform
