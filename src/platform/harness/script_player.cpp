// SPDX-License-Identifier: MIT
// A session script played: each action applied at the first read or delay that reaches its time.
#include "platform/harness/script_player.h"

#include <cstdio>

#include "platform/base/framebuffer.h"
#include "platform/base/printable.h"
#include "platform/harness/png_writer.h"
#include "platform/harness/runtime.h"
#include "platform/harness/signals.h"

namespace platform {

void ScriptSource::shoot() {
    const ScriptShot& shot = script_.shots[next_shot_++];
    const std::string file(script_.files[shot.file]);
    std::string error;
    // A stop signal gives the picture up (a FIFO's reader may never come) and ends the run in
    // order, so that the recording and the screenshot are still written.
    set_interruptible(true);
    const bool written = write_png(screen(), file, &error, stop_requested);
    set_interruptible(false);
    if (stop_requested()) throw RunEnded{};
    // One that fails is said and the run goes on, with every other shot and output.
    if (!written) {
        std::fprintf(stderr, "rediruv: %s:%d: cannot write %s: %s\n", script_.name.c_str(), shot.line,
                     shown_path(file).c_str(), error.c_str());
        shot_failed_ = true;
    }
}

void ScriptSource::apply_due(int64_t t) {
    using K = ScriptAction::Kind;
    while (next_ < script_.actions.size() && due(script_.actions[next_]) <= t) {
        const ScriptAction& a = script_.actions[next_];
        if (a.kind == K::Click && click_held_) {
            state_ = click_release(state_);
            click_held_ = false;
        } else if (a.kind == K::Shot) {
            shoot();
        } else {
            state_ = mouse_after(a, state_);
            // The click stays the next action till its release is due.
            if (a.kind == K::Click) {
                click_held_ = true;
                unseen_ = true;
                continue;
            }
        }
        if (a.kind != K::Shot) unseen_ = true;
        ++next_;
    }
}

std::optional<MouseState> ScriptSource::read(int64_t t) {
    if (script_.ends_in_wait ? t > script_.end : next_ == script_.actions.size() && !unseen_ && t >= script_.end)
        return std::nullopt;
    apply_due(t);
    unseen_ = false;
    return state_;
}

void ScriptSource::pass(int64_t t) { apply_due(t); }

bool ScriptSource::ends_within(int64_t from, int64_t to) const {
    return script_.ends_in_wait && from <= script_.end && script_.end < to;
}

}  // namespace platform
