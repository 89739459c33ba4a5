// SPDX-License-Identifier: MIT
// The old DOS library calls: interrupts go to the mouse driver, delays and the calendar to the
// run's clock and input, the program's exit to the entry.
#include "platform/dos.h"

#include "platform/base/clock.h"
#include "platform/harness/input.h"
#include "platform/harness/runtime.h"
#include "platform/mousedriver.h"

namespace {
constexpr int kMouseInterrupt = 0x33;
}

int int86(int intno, union REGS* in, union REGS* out) {
    if (intno == kMouseInterrupt) return platform::mouse_interrupt(*in, out);
    REGS result = *in;
    result.x.cflag = 1;  // nothing answers any other interrupt
    *out = result;
    return result.x.ax;
}

void delay(unsigned milliseconds) { platform::pass_time(milliseconds); }

int64_t calendar_time() { return platform::calendar_seconds(); }

void end_program(int status) { platform::exit_program(status); }
