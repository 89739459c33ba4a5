// The run's mouse input: which source each poll reads, the delays between polls, and the stop
// signals of a headless run.
#include "platform/input.h"

#include <algorithm>
#include <csignal>
#include <thread>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/dos.h"
#include "platform/recorder.h"
#include "platform/runtime.h"

namespace platform {

namespace {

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

void delay(unsigned milliseconds) { platform::pass_time(milliseconds); }
