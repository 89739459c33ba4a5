// The mouse driver behind interrupt 33h: functions 0 to 3 and the pointer visibility counter.
#pragma once

namespace platform {

// Back to the state before the program's first reset: pointer hidden (counter -1).
void reset_mouse_driver();

// mouse_visibility is declared in runtime.h, int86 in dos.h.

}  // namespace platform
