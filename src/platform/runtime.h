// How a run is set up and how it ends: the seam between the process entry, the tests and the
// platform layer.
#pragma once
#include <string>

namespace platform {

// Thrown from a mouse poll or a delay when the run must end in order: the end of a headless
// script, a closed window, SIGINT or SIGTERM. The entry catches it, writes the screenshot and
// exits with status 0.
struct RunEnded {};

// Thrown by exit_program; the entry catches it and exits with the status.
struct ProgramExit {
    int status;
};
[[noreturn]] inline void exit_program(int status) { throw ProgramExit{status}; }

// Test support: back to the state at program start, headless on the virtual clock, with a
// black screen, a fresh mouse driver and no script (so the first poll ends the run).
void reset_for_tests();

// Test support: replay this script text (named name in error messages) from the next poll on.
// Throws ScriptError on a bad line.
void use_script(const std::string& text, const std::string& name = "script");

}  // namespace platform
