// SPDX-License-Identifier: MIT
// A session script played as a mouse source, its actions at the virtual time.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/harness/mousesource.h"
#include "platform/harness/script.h"

namespace platform {

// Plays a script: each action takes effect at the first read at or after its time; `shot`
// writes the screen (a failure prints one line, and the play goes on).
class ScriptSource {
public:
    explicit ScriptSource(Script script) : script_(std::move(script)) {}
    // Ends at the first read that finds every action applied, and seen by a read, and the
    // script's end reached; with an `end` line, at the first read after it.
    std::optional<MouseState> read(int64_t t);
    // Time passing in a delay: actions due by t take effect.
    void pass(int64_t t);
    // True when the script's `end` falls in a wait from script time from to to.
    bool ends_within(int64_t from, int64_t to) const;
    // True once one of its shots could not be written.
    bool shot_failed() const { return shot_failed_; }

private:
    int64_t due(const ScriptAction& a) const { return click_held_ ? release_time(a) : a.at; }
    void apply_due(int64_t t);
    void shoot();  // the next shot, written
    Script script_;
    size_t next_ = 0;
    size_t next_shot_ = 0;
    bool click_held_ = false;  // the next action is a click whose press is applied, not its release
    MouseState state_;
    bool unseen_ = false;
    bool shot_failed_ = false;
};

}  // namespace platform
