// The mouse driver behind interrupt 33h: functions 0 to 3 and the pointer visibility counter.
#pragma once

namespace platform {

// Back to the state before the program's first reset: pointer hidden (counter -1).
void reset_mouse_driver();

// The pointer visibility counter: 0 visible, negative hidden.
int mouse_visibility();

// int86, the program's way in, is declared in dos.h.

}  // namespace platform
