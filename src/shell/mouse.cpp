// SPDX-License-Identifier: MIT
// The mouse wrappers: functions 0 to 3 of the driver behind interrupt 33h.
#include "shell/mouse.h"

#include "platform/dos.h"

// Each wrapper puts a driver function number in AX, raises interrupt 33h through int86 and takes
// any answer from the output registers. A reset counts as answered only when AX comes back as
// 0xFFFF; BX then holds the button count.
int16_t initializemouse()
{
    union REGS iReg = {}, oReg = {};

    iReg.x.ax = 0;
    int86(0x33, &iReg, &oReg);
    if (oReg.x.ax == 0xFFFF) return static_cast<int16_t>(oReg.x.bx);
    return 0;
}

void showmousepointer()
{
    union REGS iReg = {}, oReg = {};

    iReg.x.ax = 1;
    int86(0x33, &iReg, &oReg);
}

void hidemousepointer()
{
    union REGS iReg = {}, oReg = {};

    iReg.x.ax = 2;
    int86(0x33, &iReg, &oReg);
}

void getmouseposition(int16_t* x, int16_t* y, int16_t* button)
{
    union REGS iReg = {}, oReg = {};

    iReg.x.ax = 3;
    int86(0x33, &iReg, &oReg);
    *x = static_cast<int16_t>(oReg.x.cx);
    *y = static_cast<int16_t>(oReg.x.dx);
    *button = static_cast<int16_t>(oReg.x.bx);
}
