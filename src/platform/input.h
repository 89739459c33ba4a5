// Where the mouse state comes from: a session script, the window (or a test's fake), and the
// recording of what the polls see; also the stop signals a headless run listens to.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct MouseState {
    int x = 0, y = 0;  // screen pixels
    int buttons = 0;   // left 1, right 2, middle 4
    friend bool operator==(const MouseState&, const MouseState&) = default;
};

// A source of mouse states: the window, a session script, a test's fake.
class MouseSource {
public:
    virtual ~MouseSource() = default;
    // The state t ms after the run's first poll; nullopt once the source has ended (the script
    // played out, the window closed).
    virtual std::optional<MouseState> read(int64_t t) = 0;
    // The state at t as it stands, without waiting for events: what a recording samples while
    // the program waits.
    virtual MouseState current(int64_t t) = 0;
};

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

// The live mouse of the window.
class WindowSource : public MouseSource {
public:
    std::optional<MouseState> read(int64_t t) override;
    MouseState current(int64_t t) override;

private:
    int idle_wait_ = 1;  // ms the next poll may wait for an event
};

// Writes what the mouse does as a session script, each change at the time it was seen by a poll
// or, while the program waits, when it happened: a live wait can overrun its time, a replayed
// one does not, so a change stamped by the poll after an overrun would come too late.
class Recorder {
public:
    void observe(int64_t t, const MouseState& state);
    // The script so far, with a closing wait so its end falls just after the last poll seen.
    std::string text() const;

private:
    void wait_until(std::string* out, int64_t t, int64_t* from) const;
    std::string lines_ = "# recorded by rediruv\n";
    MouseState last_;
    int64_t written_ = 0;
    int64_t seen_ = -1;
};

// The run's input. The script plays first; the live source (if any) takes over when it ends.
// With neither left, the poll ends the run.
void reset_input();
void set_script(std::optional<Script> script);
void set_live_source(std::unique_ptr<MouseSource> live);
void start_recording();
// The recorded session, or empty when not recording.
std::string recorded_session();

// One mouse poll: the virtual clock moves 1 ms, and the state comes from the script or the live
// source. Throws RunEnded when the run must end.
MouseState poll_mouse();
// A delay of ms: sleeps (presenting and pumping the window) or moves the virtual clock on;
// due script actions take effect. Throws RunEnded on a stop request or a closed window.
void pass_time(unsigned ms);

// SIGINT and SIGTERM ask a headless run to end at its next poll or delay.
void install_stop_signals();
void clear_stop_request();

}  // namespace platform
