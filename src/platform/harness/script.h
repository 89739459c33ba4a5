// SPDX-License-Identifier: MIT
// Session scripts as timed actions, and what each action does to the mouse.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/mousestate.h"
#include "platform/harness/options.h"

namespace platform {

// A session script that cannot be read or parsed; what() is "FILE:LINE: what is wrong" (or
// "FILE: reason" for a file that cannot be read).
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr int64_t kClickHold = 50;                    // a `click` holds the button down this long
constexpr int64_t kClickPause = 250;                  // and the script's time moves this much past its release
constexpr int64_t kMaxWait = 3600000;                 // one hour, the longest `wait` a script may ask
constexpr int64_t kMaxScriptTime = 86400000;          // a day, the longest a script may run: a headless
                                                      // replay polls every millisecond of it
constexpr size_t kMaxScriptBytes = size_t{64} << 20;  // far above any session; stops /dev/zero

// What a message says of a script past kMaxScriptTime.
std::string time_passed();

// One action of a session script, due at script time `at`. Kept to 16 bytes, so that a script's
// memory stays a small multiple of its size.
struct ScriptAction {
    enum class Kind : uint8_t { Move, Down, Up, Buttons, Click, Shot };
    int64_t at = 0;
    uint16_t x = 0, y = 0;  // Move, Click
    Kind kind = Kind::Move;
    uint8_t buttons = 0;  // Buttons
};

// The files the `shot` lines name, each kept once however many lines name it. All their bytes
// are in one string and the index is open addressing over 32-bit numbers, so that a script of
// many distinct names costs little more than their text (a standard map would hold a string
// and a node, some 90 bytes, for each).
class FileNames {
public:
    // The index of name, which is added if new.
    uint32_t add(std::string_view name);
    std::string_view operator[](uint32_t i) const {
        const uint32_t from = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(bytes_).substr(from, ends_[i] - from);
    }
    uint32_t size() const { return static_cast<uint32_t>(ends_.size()); }

private:
    void place(uint32_t i);
    std::string bytes_;            // the names, one after another
    std::vector<uint32_t> ends_;   // where each ends in bytes_
    std::vector<uint32_t> slots_;  // index + 1 of the name hashed there, 0 free; at most half full
};

// A `shot` line, in the order of the Shot actions.
struct ScriptShot {
    uint32_t file = 0;  // in Script::files
    int32_t line = 0;   // where it was written, for messages
};

struct Script {
    std::string name;                  // as messages show it
    std::deque<ScriptAction> actions;  // no copy of the whole while it grows
    FileNames files;
    std::deque<ScriptShot> shots;
    int64_t end = 0;            // script time after the last line
    bool ends_in_wait = false;  // an `end` line: the run ends in the wait under way at `end`
    Options options;            // what its lines of the options table set (`start`, `exact`)
    // script time up to which the script plays at once, with no pacing: a drawing the program made
    int64_t unpaced_until = 0;
};

// What an action does to the mouse at its time. A click moves there and presses, and its release
// (click_release) falls at release_time, kClickHold later; a shot leaves the mouse as it is. The
// player and what a replay may cost both read a script through these, so they see the same mouse.
MouseState mouse_after(const ScriptAction& action, MouseState state);
MouseState click_release(MouseState pressed);
constexpr int64_t release_time(const ScriptAction& click) { return click.at + kClickHold; }
// The script time a `click` line takes: the hold, and a pause after the release.
constexpr int64_t kClickTime = kClickHold + kClickPause;

}  // namespace platform
