// SPDX-License-Identifier: MIT
// Session scripts: their text, read into timed actions, and played as a mouse source.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/harness/mousesource.h"

namespace platform {

// A session script that cannot be read or parsed; what() is "FILE:LINE: what is wrong" (or
// "FILE: reason" for a file that cannot be read).
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr int64_t kClickHold = 50;                    // a `click` holds the button down this long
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
    int64_t end = 0;               // script time after the last line
    bool ends_in_wait = false;     // an `end` line: the run ends in the wait under way at `end`
    std::optional<int64_t> start;  // a `start` line: the calendar moment the run starts at
    bool exact = false;            // an `exact` line: "Colorea" ends with the exact colouring
    // script time up to which the script plays at once, with no pacing: a drawing the program made
    int64_t unpaced_until = 0;
};

// Parses script text named name in messages; throws ScriptError "NAME:LINE: what is wrong".
Script parse_script(std::string_view text, const std::string& name);
// Reads and parses a script file, a line at a time; throws ScriptError.
Script load_script(const std::string& path);

// The run's script: the drawing of an opened graph, played at once, then the replay (if any)
// with its times moved past the drawing. Throws ScriptError "REPLAY: after the drawing of GRAPH,
// ..." when the two together pass a script's time or cost.
Script after_drawing(Script drawing, std::optional<Script> replay);

// Plays a script: each action takes effect at the first read at or after its time; `shot`
// writes the screen (a failure prints one line and ends the run with status 1).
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
    int64_t due(const ScriptAction& a) const { return a.at + (click_held_ ? kClickHold : 0); }
    void apply_due(int64_t t);
    Script script_;
    size_t next_ = 0;
    size_t next_shot_ = 0;
    bool click_held_ = false;  // the next action is a click whose press is applied, not its release
    MouseState state_;
    bool unseen_ = false;
    bool shot_failed_ = false;
};

}  // namespace platform
