// The run's mouse input: session scripts (parsing and playing), the window's live mouse,
// recording, and the stop signals of a headless run.
#include "platform/input.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <thread>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/runtime.h"

namespace platform {

namespace {

constexpr int64_t kMaxWait = 3600000;  // one hour, the longest `wait` a script may ask
constexpr size_t kMaxScriptBytes = size_t{64} << 20;  // far above any session; stops /dev/zero

// A word of a script as a message shows it: printable ASCII, the rest as \xNN, cut short.
std::string shown(const std::string& word) {
    constexpr size_t kLongest = 24;
    std::string out;
    for (size_t i = 0; i < word.size() && i < kLongest; ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    if (word.size() > kLongest) out += "...";
    return out;
}

// Parses one script line's words (comment stripped) into actions at *t.
class LineParser {
public:
    LineParser(const std::string& name, int line, std::vector<std::string> words)
        : name_(name), line_(line), words_(std::move(words)) {}

    void parse(Script* script, int64_t* t) {
        using K = ScriptAction::Kind;
        const std::string& word = words_[0];
        auto add = [&](K kind) -> ScriptAction& {
            ScriptAction action;
            action.kind = kind;
            action.at = *t;
            action.line = line_;
            return script->actions.emplace_back(std::move(action));
        };
        if (word == "move" || word == "click") {
            arguments(2, word + " X Y");
            int x = static_cast<int>(number(1, "x", kWidth - 1));
            int y = static_cast<int>(number(2, "y", kHeight - 1));
            ScriptAction& move = add(K::Move);
            move.x = x;
            move.y = y;
            if (word == "click") {
                add(K::Down);
                *t += 50;
                add(K::Up);
                *t += 250;
            }
        } else if (word == "down" || word == "up") {
            arguments(0, word);
            add(word == "down" ? K::Down : K::Up);
        } else if (word == "buttons") {
            arguments(1, "buttons N");
            int buttons = static_cast<int>(number(1, "N", 7));
            add(K::Buttons).buttons = buttons;
        } else if (word == "wait") {
            arguments(1, "wait MS");
            *t += number(1, "MS", kMaxWait);
        } else if (word == "shot") {
            arguments(1, "shot FILE");
            add(K::Shot).file = words_[1];
        } else {
            fail("unknown action '" + shown(word) + "'");
        }
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw ScriptError(name_ + ":" + std::to_string(line_) + ": " + what);
    }
    void arguments(size_t n, const std::string& usage) const {
        if (words_.size() != n + 1) fail("expected '" + usage + "'");
    }
    int64_t number(size_t i, const std::string& what, int64_t max) const {
        const std::string& text = words_[i];
        int64_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (end != text.data() + text.size() || (error != std::errc() && error != std::errc::result_out_of_range))
            fail(what + " must be a number, not '" + shown(text) + "'");
        if (error == std::errc::result_out_of_range || value < 0 || value > max)
            fail(what + " must be 0 ... " + std::to_string(max));
        return value;
    }

    const std::string& name_;
    int line_;
    std::vector<std::string> words_;
};

struct Input {
    std::optional<ScriptSource> script;
    std::unique_ptr<MouseSource> live;
    std::optional<Recorder> recorder;
    bool started = false;  // the first poll has happened
    int64_t first = 0;     // the clock at the first poll
};
Input input;

volatile std::sig_atomic_t stop_request = 0;

void on_stop_signal(int) { stop_request = 1; }

void end_if_stopped() {
    if (stop_request) throw RunEnded{};
}

// While the program waits: the state the next poll would see, taken for the recording now.
void record_waiting() {
    if (!input.recorder || !input.started) return;
    const int64_t t = now_ms() - input.first;
    if (input.script) input.recorder->observe(t, input.script->current(t));
    else if (input.live) input.recorder->observe(t, input.live->current(t));
}

}  // namespace

Script parse_script(const std::string& text, const std::string& name) {
    Script script{name, {}, 0};
    int64_t t = 0;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a UTF-8 mark
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words_in(line);
        std::vector<std::string> words;
        for (std::string word; words_in >> word;) words.push_back(word);
        if (!words.empty()) LineParser(name, number, std::move(words)).parse(&script, &t);
    }
    script.end = t;
    return script;
}

Script load_script(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw ScriptError(path + ": " + std::strerror(errno));
    std::string text;
    char buffer[4096];
    size_t got;
    while (text.size() <= kMaxScriptBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    int read_error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (read_error) throw ScriptError(path + ": " + std::strerror(read_error));
    if (text.size() > kMaxScriptBytes) throw ScriptError(path + ": longer than 64 MiB, not a session script");
    return parse_script(text, path);
}

void ScriptSource::apply_due(int64_t t) {
    using K = ScriptAction::Kind;
    for (; next_ < script_.actions.size() && script_.actions[next_].at <= t; ++next_) {
        const ScriptAction& a = script_.actions[next_];
        switch (a.kind) {
            case K::Move: state_.x = a.x, state_.y = a.y; break;
            case K::Down: state_.buttons |= 1; break;
            case K::Up: state_.buttons &= ~1; break;
            case K::Buttons: state_.buttons = a.buttons; break;
            case K::Shot: {
                std::string error;
                if (!write_png(screen(), a.file, &error)) {
                    std::fprintf(stderr, "rediruv: %s:%d: cannot write %s: %s\n", script_.name.c_str(), a.line,
                                 a.file.c_str(), error.c_str());
                    exit_program(1);
                }
                break;
            }
        }
        if (a.kind != K::Shot) unseen_ = true;
    }
}

std::optional<MouseState> ScriptSource::read(int64_t t) {
    if (next_ == script_.actions.size() && !unseen_ && t >= script_.end) return std::nullopt;
    apply_due(t);
    unseen_ = false;
    return state_;
}

void ScriptSource::pass(int64_t t) { apply_due(t); }

std::optional<MouseState> WindowSource::read(int64_t) {
    // An idle poll waits here for an event instead of spinning; the longer nothing happens, the
    // longer it waits, up to half a frame, which no hand can tell from polling without pause.
    idle_wait_ = service_display(idle_wait_) ? 1 : std::min(idle_wait_ * 2, 8);
    if (window_closed()) return std::nullopt;
    return window_mouse();
}

MouseState WindowSource::current(int64_t) { return window_mouse(); }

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
    if ((state.buttons ^ last_.buttons) == 1)
        lines_ += (state.buttons & 1) ? "down\n" : "up\n";
    else if (state.buttons != last_.buttons)
        lines_ += "buttons " + std::to_string(state.buttons) + "\n";
    last_ = state;
}

std::string Recorder::text() const {
    std::string out = lines_;
    int64_t from = written_;
    // The replay ends at its first poll past the end, so the end goes just after the last poll.
    wait_until(&out, seen_ + 1, &from);
    return out;
}

void reset_input() {
    input = Input{};
    clear_stop_request();
}

void set_script(std::optional<Script> script) {
    if (script) input.script.emplace(std::move(*script));
    else input.script.reset();
    input.started = false;
}

void set_live_source(std::unique_ptr<MouseSource> live) { input.live = std::move(live); }

void start_recording() { input.recorder.emplace(); }

std::string recorded_session() { return input.recorder ? input.recorder->text() : std::string(); }

MouseState poll_mouse() {
    advance_virtual(1);
    end_if_stopped();
    int64_t now = now_ms();
    if (!input.started) {
        input.started = true;
        input.first = now;
    }
    int64_t t = now - input.first;
    std::optional<MouseState> live;
    if (input.live) {
        live = input.live->read(t);
        if (!live) throw RunEnded{};
    }
    std::optional<MouseState> state;
    if (input.script) {
        state = input.script->read(t);
        if (!state) input.script.reset();
    }
    if (!state) state = live;
    if (!state) throw RunEnded{};
    if (input.recorder) input.recorder->observe(t, *state);
    return *state;
}

void pass_time(unsigned ms) {
    auto play_script = [] {
        if (input.started && input.script) input.script->pass(now_ms() - input.first);
    };
    end_if_stopped();
    if (clock_is_virtual()) {
        advance_virtual(ms);
        play_script();
        record_waiting();
        return;
    }
    const int64_t end = now_ms() + ms;
    for (;;) {
        end_if_stopped();
        if (display_open() && window_closed()) throw RunEnded{};
        play_script();
        int64_t left = end - now_ms();
        if (left <= 0) return;
        // Short slices keep the window responsive and a stop prompt.
        int slice = static_cast<int>(std::min<int64_t>(left, 10));
        if (display_open()) service_display(slice);
        else std::this_thread::sleep_for(std::chrono::milliseconds(slice));
        record_waiting();
    }
}

void install_stop_signals() {
    std::signal(SIGINT, on_stop_signal);
    std::signal(SIGTERM, on_stop_signal);
}

void clear_stop_request() { stop_request = 0; }

}  // namespace platform
