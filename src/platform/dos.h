// SPDX-License-Identifier: MIT
// The old DOS library calls the program relies on: the register-passing interrupt call, delay,
// the calendar time and the program's exit.
#pragma once
#include <cstdint>

struct WORDREGS {
    uint16_t ax, bx, cx, dx, si, di, cflag, flags;
};
struct BYTEREGS {
    uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};
union REGS {
    WORDREGS x;
    BYTEREGS h;
};

// Raises software interrupt intno with the registers in *in and stores the result in *out;
// returns the AX it leaves. Only 33h, the mouse driver, answers; any other sets cflag.
int int86(int intno, union REGS* in, union REGS* out);

// Waits the given milliseconds (on the virtual clock: advances it).
void delay(unsigned milliseconds);

// The calendar time in whole seconds since 1970, on the run's clock.
int64_t calendar_time();

// Ends the program with the given exit status: the entry ends the run in order.
[[noreturn]] void end_program(int status);
