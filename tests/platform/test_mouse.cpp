// SPDX-License-Identifier: MIT
// The mouse driver behind interrupt 33h: registers returned by functions 0 to 3 and the
// pointer visibility counter.
#include <cstdint>

#include "common/fixture.h"
#include "platform/dos.h"
#include "platform/harness/runtime.h"
#include "platform/mousedriver.h"
#include "platform/testing.h"

namespace {

struct Call {
    int intno;
    uint16_t ax;
    // Expected registers out (ax, bx, cx, dx, cflag) and counter afterwards.
    uint16_t out_ax, out_bx, out_cx, out_dx, out_cflag;
    int visibility;
};

using MouseDriver = Rediruv;

TEST_F(MouseDriver, AnswersEachFunctionAndKeepsTheCounter) {
    platform::use_script("move 639 479\nbuttons 3\nwait 100\n");
    // Input registers other than AX hold a marker, to see what each function leaves in place.
    const Call calls[] = {
        {0x33, 0, 0xFFFF, 3, 0x5555, 0x5555, 0, -1},  // reset: present, three buttons, hidden
        {0x33, 1, 1, 0x5555, 0x5555, 0x5555, 0, 0},   // show: visible at 0
        {0x33, 1, 1, 0x5555, 0x5555, 0x5555, 0, 0},   // never above 0
        {0x33, 2, 2, 0x5555, 0x5555, 0x5555, 0, -1},
        {0x33, 2, 2, 0x5555, 0x5555, 0x5555, 0, -2},
        {0x33, 1, 1, 0x5555, 0x5555, 0x5555, 0, -1},  // one show undoes one hide only
        {0x33, 3, 3, 3, 639, 479, 0, -1},             // position and the whole button set
        {0x21, 3, 3, 0x5555, 0x5555, 0x5555, 1, -1},  // nothing else answers
        {0x33, 1, 1, 0x5555, 0x5555, 0x5555, 0, 0},
        {0x33, 0, 0xFFFF, 3, 0x5555, 0x5555, 0, -1},  // a reset hides again
    };
    int step = 0;
    for (const Call& c : calls) {
        SCOPED_TRACE(step++);
        REGS in{}, out{};
        in.x.ax = c.ax;
        in.x.bx = in.x.cx = in.x.dx = 0x5555;
        in.x.cflag = 1;
        int result = int86(c.intno, &in, &out);
        EXPECT_EQ(result, c.out_ax);
        EXPECT_EQ(out.x.ax, c.out_ax);
        EXPECT_EQ(out.x.bx, c.out_bx);
        EXPECT_EQ(out.x.cx, c.out_cx);
        EXPECT_EQ(out.x.dx, c.out_dx);
        EXPECT_EQ(out.x.cflag, c.out_cflag);
        EXPECT_EQ(platform::mouse_visibility(), c.visibility);
    }
}

TEST_F(MouseDriver, SameRegistersInAndOut) {
    platform::use_script("move 7 9\ndown\nwait 10\n");
    REGS r{};
    r.x.ax = 3;
    int86(0x33, &r, &r);
    EXPECT_EQ(r.x.cx, 7);
    EXPECT_EQ(r.x.dx, 9);
    EXPECT_EQ(r.x.bx, 1);
}

}  // namespace
