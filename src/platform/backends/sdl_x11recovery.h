// SPDX-License-Identifier: MIT
// Keeps the run alive when the X server takes the window away: a window destroyed by another
// client, a killed connection or a server gone would make Xlib end the process with status 1 and
// no screenshot; here they close the window like its button.
#pragma once

struct SDL_Window;

namespace platform::x11 {

// Before SDL starts, so the handler SDL keeps as the one to restore is ours.
void catch_errors();
// Errors on this window from now on close it; called again when the window is made anew.
void watch(SDL_Window* window);
// Forgets the window and what happened to it, when the display closes.
void forget();

// The window was destroyed, or the connection lost.
bool closed();
// The X connection is gone: SDL must not be called again.
bool lost();

}  // namespace platform::x11
