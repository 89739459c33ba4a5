// The mouse driver behind interrupt 33h: reset, show, hide, position and buttons.
#include "platform/mousedriver.h"

#include "platform/display.h"
#include "platform/dos.h"
#include "platform/input.h"

namespace platform {

namespace {

constexpr int kMouseInterrupt = 0x33;
int visibility = -1;  // 0 visible, negative hidden; never above 0

void set_visibility(int counter) {
    visibility = counter;
    show_pointer(visibility == 0);
}

}  // namespace

void reset_mouse_driver() { set_visibility(-1); }

int mouse_visibility() { return visibility; }

}  // namespace platform

int int86(int intno, union REGS* in, union REGS* out) {
    using namespace platform;
    REGS result = *in;
    result.x.cflag = 0;
    if (intno != kMouseInterrupt) {
        result.x.cflag = 1;  // nothing answers any other interrupt
        *out = result;
        return result.x.ax;
    }
    switch (in->x.ax) {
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
