// How a run is set up and how it ends: the seam between the process entry, the tests and the
// platform layer.
#pragma once
#include <cstdint>
#include <stdexcept>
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
[[noreturn]] void exit_program(int status);

// A session script that cannot be read or parsed; what() is "FILE:LINE: what is wrong" (or
// "FILE: reason" for a file that cannot be read).
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Test support: back to the state at program start, headless on the virtual clock, with a
// black screen, a fresh mouse driver and no script (so the first poll ends the run).
void reset_for_tests();

// Test support: replay this script text (named name in error messages) from the next poll on.
// Throws ScriptError on a bad line.
void use_script(const std::string& text, const std::string& name = "script");

// Milliseconds since the run started, on the clock in use.
int64_t now_ms();

// Calendar time in whole seconds since 1970 on the clock in use (the virtual clock starts at a
// fixed moment), for seeding the random generator.
int64_t calendar_seconds();

// The mouse driver's pointer visibility counter: 0 visible, negative hidden.
int mouse_visibility();

}  // namespace platform
