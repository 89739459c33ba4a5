// Session scripts: their text, read into timed actions, and played as a mouse source.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/mousesource.h"

namespace platform {

// A session script that cannot be read or parsed; what() is "FILE:LINE: what is wrong" (or
// "FILE: reason" for a file that cannot be read).
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr int64_t kMaxWait = 3600000;  // one hour, the longest `wait` a script may ask

// One action of a session script, due at script time `at`.
struct ScriptAction {
    enum class Kind { Move, Down, Up, Buttons, Shot };
    Kind kind = Kind::Move;
    int64_t at = 0;
    int x = 0, y = 0, buttons = 0;
    std::string file;  // Shot
    int line = 0;      // where it was written, for messages
};

struct Script {
    std::string name;
    std::vector<ScriptAction> actions;
    int64_t end = 0;  // script time after the last line
};

// Parses script text named name in messages; throws ScriptError "NAME:LINE: what is wrong".
Script parse_script(const std::string& text, const std::string& name);
// Reads and parses a script file; throws ScriptError.
Script load_script(const std::string& path);

// Plays a script: each action takes effect at the first read at or after its time; `shot`
// writes the screen (a failure prints one line and ends the run with status 1).
class ScriptSource : public MouseSource {
public:
    explicit ScriptSource(Script script) : script_(std::move(script)) {}
    // Ends at the first read that finds every action applied, and seen by a read, and the
    // script's end reached.
    std::optional<MouseState> read(int64_t t) override;
    MouseState current(int64_t) override { return state_; }
    // Time passing in a delay: actions due by t take effect.
    void pass(int64_t t);

private:
    void apply_due(int64_t t);
    Script script_;
    size_t next_ = 0;
    MouseState state_;
    bool unseen_ = false;
};

}  // namespace platform
