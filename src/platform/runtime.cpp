// How a run starts for the tests, and the old library's exit.
#include "platform/runtime.h"

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/dos.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/mousedriver.h"

namespace platform {

void reset_for_tests() {
    close_display();
    configure_display(false, 0);
    reset_graphics();
    screen().clear();
    use_virtual_clock();
    reset_mouse_driver();
    reset_input();
}

void use_script(const std::string& text, const std::string& name) { set_script(parse_script(text, name)); }

}  // namespace platform

void end_program(int status) { platform::exit_program(status); }
