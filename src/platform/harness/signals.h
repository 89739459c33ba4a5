// SPDX-License-Identifier: MIT
// The stop signals, the same in the window as headless.
#pragma once

namespace platform {

// SIGINT, SIGTERM and SIGHUP ask the run to end in order at its next poll or delay, in the window
// as headless; a second one ends it at once, by the signal. One inherited as ignored stays so.
void install_stop_signals();
void clear_stop_request();
// While the program waits on something outside it at the end (writing its outputs, a FIFO's
// reader), a stop signal ends the run at once.
void set_stop_at_once(bool at_once);
// While the run reads the files it was given, before anything is drawn or written, a stop signal
// ends it at once with status 0, as one at its first poll would: opening a FIFO with no writer
// or reading a pipe with nothing in it keeps no signal waiting.
void set_stop_ends_reading(bool reading);
// While a script's shot is written, a first stop signal interrupts a blocking call (a FIFO
// waiting for its reader) instead of resuming it, so that the shot can give up.
void set_interruptible(bool interruptible);
// True once a stop signal asked the run to end.
bool stop_requested();

}  // namespace platform
