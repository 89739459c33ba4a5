// SPDX-License-Identifier: MIT
// The window's live mouse, read through the display's events, and the pace of its polls.
#include "platform/harness/live_mouse.h"

#include <algorithm>
#include <climits>

#include "platform/backends/display.h"

namespace platform {

namespace {
constexpr int kMaxIdleWait = 64;  // four frames
}

std::optional<MouseState> LiveMouse::read(int64_t t, int64_t next) {
    // A poll that sees what the last one saw waits for an event instead of spinning, whatever the
    // program drew in between; the longer nothing changes, the longer it waits, up to four frames.
    // Any event ends the wait at once, so the wait only paces a button held still: a command held
    // down runs some 15 times a second, each a redraw of the same pixels. Idle with no button held,
    // nothing is due until the next event (or the script's next poll), and the poll asks to wait
    // that long: the back end waits as long as it can afford. While a script plays, `next` is t:
    // the script paces the polls.
    const bool idle = idle_wait_ == kMaxIdleWait && last_.buttons == 0;
    const int64_t wait = std::max<int64_t>(next - t, 0);
    service_display(idle ? (wait > INT_MAX ? -1 : static_cast<int>(wait))
                         : static_cast<int>(std::min<int64_t>(wait, idle_wait_)));
    if (window_closed()) return std::nullopt;
    const MouseState now = window_mouse();
    idle_wait_ = now == last_ ? std::min(idle_wait_ * 2, kMaxIdleWait) : 1;
    last_ = now;
    return now;
}

}  // namespace platform
