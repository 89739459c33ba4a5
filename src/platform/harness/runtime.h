// SPDX-License-Identifier: MIT
// How a run ends: what the process entry catches from inside the program.
#pragma once

namespace platform {

// Thrown from a mouse poll or a delay when the run must end in order: the end of a headless
// script, a closed window, a stop signal. The entry catches it, writes the screenshot and
// exits with status 0.
struct RunEnded {};

// Thrown by exit_program; the entry catches it and exits with the status.
struct ProgramExit {
    int status;
};
[[noreturn]] inline void exit_program(int status) { throw ProgramExit{status}; }

}  // namespace platform
