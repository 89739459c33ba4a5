// The window's live mouse, read through the display's events.
#include "platform/mousesource.h"

#include <algorithm>

#include "platform/display.h"

namespace platform {

std::optional<MouseState> WindowSource::read(int64_t) {
    // An idle poll waits here for an event instead of spinning; the longer nothing happens, the
    // longer it waits, up to half a frame, which no hand can tell from polling without pause.
    idle_wait_ = service_display(idle_wait_) ? 1 : std::min(idle_wait_ * 2, 8);
    if (window_closed()) return std::nullopt;
    return window_mouse();
}

MouseState WindowSource::current(int64_t) { return window_mouse(); }

}  // namespace platform
