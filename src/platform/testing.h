// SPDX-License-Identifier: MIT
// Test support: the platform back at the state at program start, and scripts given as text.
#pragma once
#include <string>

namespace platform {

// Back to the state at program start, headless on the virtual clock, with a black screen, a
// fresh mouse driver and no script (so the first poll ends the run).
void reset_for_tests();

// Replay this script text (named name in error messages) from the next poll on. Throws
// ScriptError on a bad line.
void use_script(const std::string& text, const std::string& name = "script");

// Called after every drawing operation of the graphics layer, once the display has had its
// turn, while set: a test watches the screen as the program draws it.
extern void (*on_drawn)();

}  // namespace platform
