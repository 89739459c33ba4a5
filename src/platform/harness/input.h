// SPDX-License-Identifier: MIT
// The run's input: which source each poll reads, the recording of what the polls see, and the
// delays between polls (the old library's delay, in dos.h).
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/harness/mousesource.h"
#include "platform/harness/script.h"

namespace platform {

// The run's input. The script plays first; the live source (if any) takes over when it ends.
// With neither left, the poll ends the run.
void reset_input();
void set_script(std::optional<Script> script);
void set_live_source(std::unique_ptr<MouseSource> live);
// True when a shot of the script could not be written: the run ends with status 1.
bool a_shot_failed();
// settings: the run's, which the recording carries as far as a script can (--exact); name is its
// file as messages show it (a recording that reaches a script's bound stops, with one line on stderr).
void start_recording(const Options& settings, const std::string& name);
// The recorded session, or empty when not recording.
std::string recorded_session();

// One mouse poll: the account moves 1 ms, and the state comes from the script or the live
// source. A script plays on the account, each action from the first poll or delay whose script
// time reaches it, the same in the window as headless; in the window, from its unpaced_until
// on, each poll and delay also waits for the wall clock to reach its script time.
// Throws RunEnded when the run must end.
MouseState poll_mouse();
// Adds a call with what each poll hands the program, before the program sees it; the calls
// are the run's until the input is reset.
void add_poll_watch(void (*watch)(const MouseState& state));
// A delay of ms: the account moves ms, due script actions take effect, and in the window it
// sleeps (presenting and pumping the window). Throws RunEnded on a stop request or a closed
// window.
void pass_time(unsigned ms);

}  // namespace platform
