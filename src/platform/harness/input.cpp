// SPDX-License-Identifier: MIT
// The run's mouse input: which source each poll reads, and the delays between polls.
#include "platform/harness/input.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "platform/backends/display.h"
#include "platform/base/clock.h"
#include "platform/harness/host_keys.h"
#include "platform/harness/recorder.h"
#include "platform/harness/runtime.h"
#include "platform/harness/script_player.h"
#include "platform/harness/signals.h"

namespace platform {

namespace {

struct Input {
    std::optional<ScriptSource> script;
    std::unique_ptr<MouseSource> live;
    std::optional<Recorder> recorder;
    std::string recording;      // its file, as messages show it
    bool started = false;       // the first poll has happened
    int64_t first_virtual = 0;  // the account at the first poll: script time 0
    // In the window a script keeps to the wall clock from script time paced_from on, which
    // falls due at the clock's paced_wall (set when the first poll or delay reaches it).
    int64_t paced_from = 0;
    std::optional<int64_t> paced_wall;
    bool shot_failed = false;  // a shot of a script that has ended could not be written
    std::vector<void (*)(const MouseState& state)> watches;
};
Input input;

// The script is over: the live mouse, if any, has the run from here.
void drop_script() {
    input.shot_failed = input.shot_failed || input.script->shot_failed();
    input.script.reset();
}

void end_if_stopped() {
    if (stop_requested()) throw RunEnded{};
}

// The script's time now: the account since the first poll, as the recorder stamps it.
int64_t script_time() { return virtual_ms() - input.first_virtual; }

// Ends the script in the wait from script time from to to when its `end` falls there: the run
// ends with it, or the live mouse takes over.
void end_script_within(int64_t from, int64_t to) {
    if (!input.script || !input.script->ends_within(from, to)) return;
    drop_script();
    if (!input.live) throw RunEnded{};
}

// Waits until the clock reads end, keeping the window serviced: the back end's own wait, which
// any window event ends early, and which comes back often enough for a stop request.
void wait_until(int64_t end) {
    for (;;) {
        end_if_stopped();
        if (window_closed()) throw RunEnded{};
        const int64_t left = end - now_ms();
        if (left <= 0) return;
        service_display(static_cast<int>(std::min<int64_t>(left, INT_MAX)));
    }
}

// A script in the window plays on the account, as headless, and only its pace comes from the
// wall clock: a poll or a delay that finds the account a frame or more ahead of the clock waits
// for the clock to reach it (so polls run a frame's worth at a time, and a still script costs
// what the live mouse does). One that finds the clock far past it (a busy machine) counts on
// from there, so the replay goes on slower, never in a rush and never different.
void keep_pace(int64_t t) {
    constexpr int64_t kFrame = 16;
    if (clock_is_virtual() || t < input.paced_from) return;
    const int64_t now = now_ms();
    if (!input.paced_wall) input.paced_wall = now;  // the unpaced part ends here
    const int64_t due = *input.paced_wall + (t - input.paced_from);
    if (now > due + kFrame) {
        input.paced_from = t;
        input.paced_wall = now;
    } else if (due - now >= kFrame) {
        wait_until(due);
    }
}

}  // namespace

void reset_input() {
    input = Input{};
    clear_stop_request();
}

void set_script(std::optional<Script> script) {
    // A replay starts at the script's calendar moment, or headless's fixed one: the same seed
    // in the window as headless.
    if (script) set_calendar_start(script->options.start.value_or(kVirtualStartSeconds));
    input.paced_from = script ? script->unpaced_until : 0;
    input.paced_wall.reset();
    if (script) input.script.emplace(std::move(*script));
    else input.script.reset();
    input.started = false;
}

void set_live_source(std::unique_ptr<MouseSource> live) { input.live = std::move(live); }

bool a_shot_failed() { return input.shot_failed || (input.script && input.script->shot_failed()); }

void start_recording(const Options& settings, const std::string& name) {
    input.recorder.emplace(settings);
    input.recording = name;
}

std::string recorded_session() { return input.recorder ? input.recorder->text(calendar_start()) : std::string(); }

MouseState poll_mouse() {
    advance_virtual(1);
    end_if_stopped();
    if (!input.started) {
        input.started = true;
        input.first_virtual = virtual_ms();
    }
    const int64_t t = script_time();
    if (input.script) keep_pace(t);
    std::optional<MouseState> live;
    if (input.live) {
        // While a script plays its pace is the poll's, and the live source must not wait.
        constexpr int64_t kNever = INT64_MAX;
        live = input.live->read(t, input.script ? t : kNever);
        if (!live) throw RunEnded{};
        // The window's own keys are served here, between two steps of the program, and never
        // reach the state it reads.
        serve_host_keys();
    }
    std::optional<MouseState> state;
    if (input.script) {
        state = input.script->read(t);
        if (!state) drop_script();
    }
    if (!state) state = live;
    if (!state) throw RunEnded{};
    // A recording that reaches a script's bound says so once; the run goes on without it.
    if (input.recorder && input.recorder->observe(t, *state))
        std::fprintf(stderr, "rediruv: %s: the recording stops at %lld ms: %s; the run goes on unrecorded\n",
                     input.recording.c_str(), static_cast<long long>(t), input.recorder->stopped().c_str());
    for (auto watch : input.watches) watch(*state);
    return *state;
}

void add_poll_watch(void (*watch)(const MouseState& state)) { input.watches.push_back(watch); }

void pass_time(unsigned ms) {
    // The account moves the full length at once, however long the wait really takes.
    const int64_t began = virtual_ms();
    advance_virtual(ms);
    try {
        end_if_stopped();
        const bool scripted = input.started && input.script;
        if (scripted) {
            const int64_t t = script_time();
            input.script->pass(t);
            end_script_within(t - ms, t);
        }
        if (clock_is_virtual()) return;
        // A script's wait lasts until the wall clock reaches its end, and also the rest of a
        // wait that the script ended in.
        if (scripted) keep_pace(script_time());
        else wait_until(now_ms() + ms);
    } catch (const RunEnded&) {
        if (input.recorder && input.started) input.recorder->end_in_wait(began - input.first_virtual);
        throw;
    }
}

}  // namespace platform
