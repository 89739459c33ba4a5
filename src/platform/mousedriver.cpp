// SPDX-License-Identifier: MIT
// The mouse driver behind interrupt 33h: reset, show, hide, position and buttons.
#include "platform/mousedriver.h"

#include "platform/backends/display.h"
#include "platform/harness/input.h"

namespace platform {

namespace {

int visibility = -1;  // 0 visible, negative hidden; never above 0

void set_visibility(int counter) {
    visibility = counter;
    show_pointer(visibility == 0);
}

}  // namespace

void reset_mouse_driver() { set_visibility(-1); }

int mouse_visibility() { return visibility; }

int mouse_interrupt(const REGS& in, REGS* out) {
    REGS result = in;
    result.x.cflag = 0;
    switch (in.x.ax) {
        case 0:  // reset and status: driver present, three buttons, pointer hidden
            set_visibility(-1);
            result.x.ax = 0xFFFF;
            result.x.bx = 3;
            break;
        case 1:
            if (visibility < 0) set_visibility(visibility + 1);
            break;
        case 2: set_visibility(visibility - 1); break;
        case 3: {
            MouseState state = poll_mouse();
            result.x.cx = static_cast<uint16_t>(state.x);
            result.x.dx = static_cast<uint16_t>(state.y);
            result.x.bx = static_cast<uint16_t>(state.buttons);
            break;
        }
        default: break;
    }
    *out = result;
    return result.x.ax;
}

}  // namespace platform
