// SPDX-License-Identifier: MIT
// The program's only access to the mouse: four wrappers over the driver's interrupt 33h.
#pragma once
#include <cstdint>

// Resets the driver; returns its number of buttons, or 0 when no driver answers.
int16_t initializemouse();
void showmousepointer();
void hidemousepointer();
// Position in screen pixels and the button bit set (left 1, right 2, middle 4).
void getmouseposition(int16_t* x, int16_t* y, int16_t* button);
