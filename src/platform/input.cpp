// The run's mouse input: which source each poll reads, the delays between polls, and the stop
// signals.
#include "platform/input.h"

#include <algorithm>
#include <csignal>
#include <thread>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/recorder.h"
#include "platform/runtime.h"

namespace platform {

namespace {

struct Input {
    std::optional<ScriptSource> script;
    std::unique_ptr<MouseSource> live;
    std::optional<Recorder> recorder;
    bool started = false;       // the first poll has happened
    int64_t first = 0;          // the clock at the first poll
    int64_t first_virtual = 0;  // the virtual account at the first poll
};
Input input;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t stop_request = 0;
volatile std::sig_atomic_t stop_at_once = 0;

void on_stop_signal(int signal) {
    // A second one, or one while the program waits on something outside it: the run ends now,
    // by the signal itself, as the user meant, leaving no temporary behind.
    if (stop_request || stop_at_once) {
        remove_unfinished();
        std::signal(signal, SIG_DFL);
        std::raise(signal);  // delivered as the handler returns
        return;
    }
    stop_request = 1;
}

void end_if_stopped() {
    if (stop_request) throw RunEnded{};
}

// The script's time now, on the clock the script plays by.
int64_t script_time() { return now_ms() - input.first; }

// Ends the script in the wait from script time from to to when its `end` falls there: the run
// ends with it, or the live mouse takes over.
void end_script_within(int64_t from, int64_t to) {
    if (!input.script || !input.script->ends_within(from, to)) return;
    input.script.reset();
    if (!input.live) throw RunEnded{};
}

void wait_real(unsigned ms) {
    const int64_t end = now_ms() + ms;
    for (;;) {
        end_if_stopped();
        if (display_open() && window_closed()) throw RunEnded{};
        if (input.started && input.script) input.script->pass(script_time());
        int64_t left = end - now_ms();
        if (left <= 0) return;
        // Short slices keep the window responsive and a stop prompt.
        int slice = static_cast<int>(std::min<int64_t>(left, 10));
        if (display_open()) service_display(slice);
        else std::this_thread::sleep_for(std::chrono::milliseconds(slice));
    }
}

}  // namespace

void reset_input() {
    input = Input{};
    clear_stop_request();
}

void set_script(std::optional<Script> script) {
    if (script && script->start) set_calendar_start(*script->start);
    if (script) input.script.emplace(std::move(*script));
    else input.script.reset();
    input.started = false;
}

void set_live_source(std::unique_ptr<MouseSource> live) { input.live = std::move(live); }

void start_recording() { input.recorder.emplace(); }

std::string recorded_session() { return input.recorder ? input.recorder->text(calendar_start()) : std::string(); }

MouseState poll_mouse() {
    advance_virtual(1);
    end_if_stopped();
    if (!input.started) {
        input.started = true;
        input.first = now_ms();
        input.first_virtual = virtual_ms();
    }
    int64_t t = script_time();
    std::optional<MouseState> live;
    if (input.live) {
        constexpr int64_t kNever = INT64_MAX;
        live = input.live->read(t, input.script ? input.script->next_change() : kNever);
        if (!live) throw RunEnded{};
        t = script_time();  // the script as it stands after the live source's wait
    }
    std::optional<MouseState> state;
    if (input.script) {
        state = input.script->read(t);
        if (!state) input.script.reset();
    }
    if (!state) state = live;
    if (!state) throw RunEnded{};
    if (input.recorder) input.recorder->observe(virtual_ms() - input.first_virtual, *state);
    return *state;
}

void pass_time(unsigned ms) {
    // The account moves the full length at once, however long the wait really takes.
    const int64_t began = virtual_ms();
    advance_virtual(ms);
    try {
        end_if_stopped();
        if (clock_is_virtual()) {
            if (input.started && input.script) {
                const int64_t t = script_time();
                input.script->pass(t);
                end_script_within(t - ms, t);
            }
            return;
        }
        wait_real(ms);
    } catch (const RunEnded&) {
        if (input.recorder && input.started) input.recorder->end_in_wait(began - input.first_virtual);
        throw;
    }
}

void install_stop_signals() {
    for (int s : kStopSignals) {
        struct sigaction old {};
        sigaction(s, nullptr, &old);
        // An ignored signal stays ignored, as the shell meant: a background job ignores SIGINT,
        // nohup SIGHUP.
        if (old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = on_stop_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(s, &action, nullptr);
    }
}

void clear_stop_request() {
    stop_request = 0;
    stop_at_once = 0;
}

void set_stop_at_once(bool at_once) { stop_at_once = at_once ? 1 : 0; }

}  // namespace platform

void delay(unsigned milliseconds) { platform::pass_time(milliseconds); }
