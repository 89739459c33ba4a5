// SPDX-License-Identifier: MIT
// The virtual clock: a fixed start, 1 ms per mouse poll, the full amount of every delay.
#include "common/fixture.h"
#include "platform/base/clock.h"
#include "platform/dos.h"
#include "platform/harness/input.h"
#include "platform/harness/runtime.h"
#include "platform/testing.h"

namespace {

using Clock = Rediruv;

TEST_F(Clock, VirtualTimeMovesOnlyWithPollsAndDelays) {
    platform::use_script("wait 3600000\n");
    EXPECT_EQ(platform::now_ms(), 0);
    EXPECT_EQ(platform::calendar_seconds(), platform::kVirtualStartSeconds);
    for (int i = 0; i < 3; ++i) platform::poll_mouse();
    EXPECT_EQ(platform::now_ms(), 3);
    delay(996);
    EXPECT_EQ(platform::now_ms(), 999);
    EXPECT_EQ(platform::calendar_seconds(), platform::kVirtualStartSeconds);
    platform::poll_mouse();
    EXPECT_EQ(platform::calendar_seconds(), platform::kVirtualStartSeconds + 1);
    delay(0);
    delay(3000);
    EXPECT_EQ(platform::now_ms(), 4000);
    EXPECT_EQ(platform::calendar_seconds(), platform::kVirtualStartSeconds + 4);
}

}  // namespace
