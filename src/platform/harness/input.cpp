// SPDX-License-Identifier: MIT
// The run's mouse input: which source each poll reads, and the delays between polls.
#include "platform/harness/input.h"

#include <algorithm>
#include <thread>

#include "platform/backends/display.h"
#include "platform/clock.h"
#include "platform/harness/files.h"
#include "platform/harness/recorder.h"
#include "platform/harness/runtime.h"
#include "platform/harness/signals.h"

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

void end_if_stopped() {
    if (stop_requested()) throw RunEnded{};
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

void start_recording(bool exact) { input.recorder.emplace(exact); }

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

}  // namespace platform
