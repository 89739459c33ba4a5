// SPDX-License-Identifier: MIT
// The program's own icon on its window, so that a desktop shows it in the task bar and the
// window switcher rather than a generic one.
#pragma once

struct SDL_Window;

namespace platform {

// Sets the icon the build carries (the hicolor theme's 64 x 64 one) on the window.
void set_window_icon(SDL_Window* window);

}  // namespace platform
