// SPDX-License-Identifier: MIT
// The mouse driver behind interrupt 33h: functions 0 to 3 and the pointer visibility counter.
#pragma once
#include "platform/dos.h"

namespace platform {

// The pointer visibility counter: 0 visible, negative hidden.
int mouse_visibility();

// Back to the state before the program's first reset: pointer hidden (counter -1), for tests.
void reset_mouse_driver();

// Interrupt 33h with the registers in `in`: the result in *out, its AX returned. The program
// reaches it through int86 (dos.h).
int mouse_interrupt(const REGS& in, REGS* out);

}  // namespace platform
