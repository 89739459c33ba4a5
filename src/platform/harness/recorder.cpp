// SPDX-License-Identifier: MIT
// The recording of a session: each change the polls see, written as script lines.
#include "platform/harness/recorder.h"

#include <algorithm>

#include "platform/harness/script.h"

namespace platform {

void Recorder::wait_until(std::string* out, int64_t t, int64_t* from) const {
    // A script's wait is limited, so a long pause is written as several.
    while (t > *from) {
        int64_t step = std::min(t - *from, kMaxWait);
        *out += "wait " + std::to_string(step) + "\n";
        *from += step;
    }
}

void Recorder::observe(int64_t t, const MouseState& state) {
    seen_ = t;
    if (state == last_) return;
    wait_until(&lines_, t, &written_);
    if (state.x != last_.x || state.y != last_.y)
        lines_ += "move " + std::to_string(state.x) + " " + std::to_string(state.y) + "\n";
    if ((state.buttons ^ last_.buttons) == 1) lines_ += (state.buttons & 1) ? "down\n" : "up\n";
    else if (state.buttons != last_.buttons) lines_ += "buttons " + std::to_string(state.buttons) + "\n";
    last_ = state;
}

void Recorder::end_in_wait(int64_t t) { ended_in_wait_ = t; }

std::string Recorder::text(int64_t calendar_start) const {
    std::string out = "# recorded by rediruv\nstart " + std::to_string(calendar_start) + "\n";
    if (exact_) out += "exact\n";
    out += lines_;
    int64_t from = written_;
    if (ended_in_wait_ >= 0) {
        wait_until(&out, ended_in_wait_, &from);
        return out + "end\n";
    }
    // The replay ends at its first poll past the end, so the end goes just after the last poll.
    wait_until(&out, seen_ + 1, &from);
    return out;
}

}  // namespace platform
