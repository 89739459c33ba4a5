// SPDX-License-Identifier: MIT
// Test support: how a run starts for the tests.
#include "platform/testing.h"

#include "platform/backends/display.h"
#include "platform/base/clock.h"
#include "platform/base/framebuffer.h"
#include "platform/graphics.h"
#include "platform/harness/input.h"
#include "platform/harness/script.h"
#include "platform/harness/script_parser.h"
#include "platform/mousedriver.h"
#include "platform/trace.h"

namespace platform {

// Puts the platform's shared state back before a test and feeds it scripts given as text;
// reset_for_tests goes first, since it would drop a script already set.
void (*on_drawn)() = nullptr;

void reset_for_tests() {
    close_display();
    configure_display(false, 0);
    reset_graphics();
    screen().clear();
    use_virtual_clock();
    reset_mouse_driver();
    reset_input();
    // A listener left by an earlier test would otherwise go on receiving the engine's steps.
    trace_listener = nullptr;
}

// The text is parsed before set_script runs, so a ScriptError leaves the input as it was.
void use_script(const std::string& text, const std::string& name) { set_script(parse_script(text, name)); }

}  // namespace platform
