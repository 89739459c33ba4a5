// The window's live mouse, read through the display's events.
#include "platform/backends/windowsource.h"

#include <algorithm>

#include "platform/backends/display.h"

namespace platform {

namespace {
constexpr int kMaxIdleWait = 16;  // a frame
}

std::optional<MouseState> WindowSource::read(int64_t t, int64_t next) {
    // A poll that sees what the last one saw waits here for an event instead of spinning,
    // whatever the program drew in between; the longer nothing changes, the longer it waits, up
    // to a frame. Any event ends the wait at once, so the wait only paces a button held still;
    // a script's next action ends it too, or a short press replayed would pass unseen.
    // Idle with no button held, a back end that rests (the page) waits for the next event, or
    // the script's next action, however long.
    const bool idle = idle_wait_ == kMaxIdleWait && last_.buttons == 0;
    service_display(static_cast<int>(std::clamp<int64_t>(next - t, 0, idle_wait_)), idle ? next - t : 0);
    if (window_closed()) return std::nullopt;
    const MouseState now = window_mouse();
    idle_wait_ = now == last_ ? std::min(idle_wait_ * 2, kMaxIdleWait) : 1;
    last_ = now;
    return now;
}

}  // namespace platform
