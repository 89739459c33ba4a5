// The run's input: which source each poll reads, the recording of what the polls see, the
// delays between polls (the old library's delay, in dos.h), and the stop signals.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/mousesource.h"
#include "platform/script.h"

namespace platform {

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

// SIGINT, SIGTERM and SIGHUP ask the run to end in order at its next poll or delay, in the window
// as headless; a second one ends it at once, by the signal. One inherited as ignored stays so.
void install_stop_signals();
void clear_stop_request();
// While the program waits on something outside it (writing its outputs, a FIFO's reader), a
// stop signal ends the run at once.
void set_stop_at_once(bool at_once);

}  // namespace platform
