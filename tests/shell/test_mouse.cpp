// SPDX-License-Identifier: MIT
// The four mouse wrappers over the driver.
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "platform/harness/runtime.h"
#include "platform/mousedriver.h"
#include "platform/testing.h"
#include "shell/mouse.h"

namespace {

// Checks the mouse wrappers against the platform layer, comparing the visibility counter after
// show and hide calls, and position and buttons against scripted input.
class MouseWrappers : public Rediruv {};

TEST_F(MouseWrappers, ResetThenShowAndHideCountVisibility) {
    EXPECT_EQ(initializemouse(), 3);
    EXPECT_EQ(platform::mouse_visibility(), -1);
    showmousepointer();
    EXPECT_EQ(platform::mouse_visibility(), 0);
    // Hides nest: two take the counter from 0 to -2, so one show would only reach -1.
    hidemousepointer();
    hidemousepointer();
    EXPECT_EQ(platform::mouse_visibility(), -2);
    showmousepointer();
    showmousepointer();
    EXPECT_EQ(platform::mouse_visibility(), 0);
}

TEST_F(MouseWrappers, PositionAndBothButtons) {
    initializemouse();
    platform::use_script("move 321 234\nbuttons 3\nwait 10\n");
    // Zeros differ from all three expected values, so the checks pass only if the call writes each
    // output.
    int16_t x = 0, y = 0, button = 0;
    getmouseposition(&x, &y, &button);
    EXPECT_EQ(x, 321);
    EXPECT_EQ(y, 234);
    EXPECT_EQ(button, 3);
}

}  // namespace
