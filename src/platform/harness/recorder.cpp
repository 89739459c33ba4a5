// SPDX-License-Identifier: MIT
// The recording of a session: each change the polls see, written as script lines.
#include "platform/harness/recorder.h"

#include <algorithm>

#include "platform/harness/script.h"

namespace platform {

namespace {

// Room for what text() puts around the lines: the header, and the closing waits of up to a day
// (at most an hour a line) with an `end`.
constexpr size_t kFrameBytes = 512;

// A change as a line, charged as the reader will charge it.
void write(std::string* out, ReplayCost* cost, const ScriptAction& action) {
    using K = ScriptAction::Kind;
    switch (action.kind) {
        case K::Move: *out += "move " + std::to_string(action.x) + " " + std::to_string(action.y) + "\n"; break;
        case K::Down: *out += "down\n"; break;
        case K::Up: *out += "up\n"; break;
        case K::Buttons: *out += "buttons " + std::to_string(action.buttons) + "\n"; break;
        case K::Click:
        case K::Shot: return;  // the recorder sees states, never writes these
    }
    cost->add(action);
}

}  // namespace

void Recorder::wait_until(std::string* out, int64_t t, int64_t* from) const {
    // A script's wait is limited, so a long pause is written as several.
    while (t > *from) {
        int64_t step = std::min(t - *from, kMaxWait);
        *out += "wait " + std::to_string(step) + "\n";
        *from += step;
    }
}

bool Recorder::observe(int64_t t, const MouseState& state) {
    using K = ScriptAction::Kind;
    if (!stopped_.empty()) return false;
    std::string lines;
    int64_t written = written_;
    ReplayCost cost = cost_;
    if (state != last_) {
        wait_until(&lines, t, &written);
        if (state.x != last_.x || state.y != last_.y)
            write(&lines, &cost, {t, static_cast<uint16_t>(state.x), static_cast<uint16_t>(state.y), K::Move, 0});
        if ((state.buttons ^ last_.buttons) == 1)
            write(&lines, &cost, {t, 0, 0, (state.buttons & 1) ? K::Down : K::Up, 0});
        else if (state.buttons != last_.buttons)
            write(&lines, &cost, {t, 0, 0, K::Buttons, static_cast<uint8_t>(state.buttons)});
    }
    // Closed just after this poll, the recording must still be a script the reader takes.
    ReplayCost closed = cost;
    closed.pass_to(t + 1);
    if (t + 1 > kMaxScriptTime) stopped_ = time_passed();
    else if (closed.total() > kMaxReplayCost) stopped_ = cost_passed();
    else if (lines_.size() + lines.size() + kFrameBytes > kMaxScriptBytes) stopped_ = "it would be longer than 64 MiB";
    if (!stopped_.empty()) return true;
    lines_ += lines;
    cost_ = cost;
    written_ = written;
    last_ = state;
    seen_ = t;
    return false;
}

void Recorder::end_in_wait(int64_t t) {
    if (!stopped_.empty()) return;
    // Past a bound the recording closes after its last poll instead, as a stopped one does.
    ReplayCost cost = cost_;
    cost.pass_to(t);
    if (t <= kMaxScriptTime && cost.total() <= kMaxReplayCost) ended_in_wait_ = t;
}

std::string Recorder::text(int64_t calendar_start) const {
    Options settings = settings_;
    settings.start = calendar_start;
    std::string out = "# recorded by rediruv\n" + script_lines(settings) + lines_;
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
