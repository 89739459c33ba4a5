// SPDX-License-Identifier: MIT
// The display: at most one frame per refresh of the back end, and then only the part of the
// screen that differs from the frame last presented.
#include "platform/backends/display.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>

#include "platform/backends/backend.h"
#include "platform/base/framebuffer.h"

namespace platform {

namespace {

struct Display {
    Backend* backend = nullptr;  // the one open, or none
    Pixels shown{};              // the screen as last presented
    bool presented = false;
    bool exposed = true;       // the output needs its whole picture again
    int64_t last_frame = 0;    // when a frame was last presented, or found unchanged
    int64_t last_service = 0;  // when a poll or a delay last serviced the display
    std::string title;         // the line beside the screen as last set
};

bool windowed = false;
OpenRequest request;  // its pointer_visible follows show_pointer
Display display;

int64_t ticks() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The back end open, or headless, whose waits are sleeps, while none is.
Backend& active() { return display.backend ? *display.backend : headless_backend(); }

bool showing() { return active().shows(); }

bool frame_due() { return !display.presented || ticks() - display.last_frame >= active().frame_ms(); }

// Once per frame at most: the screen is compared with the frame last shown, and what differs
// is presented (drawing the same pixels again is no change); all of it when the output needs it.
void present_if_due() {
    Framebuffer& fb = screen();
    if (active().take_exposed()) display.exposed = true;
    if (!(fb.dirty || display.exposed) || !frame_due()) return;
    const Area a = fb.dirty ? changed_area(fb.pixels, display.shown) : Area{0, 0, 0, 0};
    fb.dirty = false;
    const bool whole = display.exposed || !display.presented;
    if (!a.empty() || whole) {
        if (active().present(fb, whole ? kWholeScreen : a, whole)) {
            display.shown = fb.pixels;
            display.presented = true;
            display.exposed = false;
        } else {
            display.exposed = true;
        }
    }
    display.last_frame = ticks();
}

// Whether the output shows all that was drawn. Drawing the same pixels again is no change:
// found so, nothing is left for a frame to present.
bool all_shown() {
    Framebuffer& fb = screen();
    if (display.exposed || !display.presented) return false;
    if (fb.dirty && fb.pixels == display.shown) fb.dirty = false;
    return !fb.dirty;
}

// ms until the next frame may be presented.
int64_t until_frame_due() { return display.last_frame + active().frame_ms() - ticks(); }

// Between polls the program is drawing: what it draws reaches the window only once it has gone
// a whole frame without a poll or a delay (a colouring), so a command's passing states, which
// the next poll would cover again, are never presented.
}  // namespace

void configure_display(bool window, int scale) {
    windowed = window;
    request.scale = scale;
}

bool open_display(std::string* reason) {
    if (display.backend) return true;
    Backend& backend = windowed ? window_backend() : headless_backend();
    std::string why;
    if (!backend.open(request, &why)) {
        if (reason) *reason = why.empty() ? std::string(backend.name()) + " cannot be opened" : why;
        return false;
    }
    display = Display{};
    display.backend = &backend;
    if (!showing()) return true;
    screen().dirty = true;
    present_if_due();
    return true;
}

void close_display() {
    if (!display.backend) return;
    display.backend->close();
    display = Display{};
}

bool service_display(int wait_ms) {
    Backend& backend = active();
    if (wait_ms < 0 || wait_ms > backend.frame_ms()) {
        // A wait longer than a frame: the output is brought up to date before it, and what a
        // frame cannot show yet ends it when its frame falls due.
        backend.show_pointer(request.pointer_visible);
        present_if_due();
        if (!all_shown()) wait_ms = static_cast<int>(std::clamp<int64_t>(until_frame_due(), 1, INT_MAX));
    }
    const bool any = backend.take_events(wait_ms);
    backend.show_pointer(request.pointer_visible);
    present_if_due();
    display.last_service = ticks();
    return any;
}

void display_drawn() {
    if (!display.backend || !showing()) return;
    if (ticks() - display.last_service >= active().frame_ms()) service_display(0);
}

MouseState window_mouse() { return active().mouse(); }

bool window_closed() { return active().closed(); }

void show_pointer(bool visible) { request.pointer_visible = visible; }

HostRequest take_host_request() { return active().take_host_request(); }

void show_note(const std::string& line, int ms) { active().show_note(line, ms); }

void show_alert(const std::string& line) { window_backend().alert(line); }

void set_title_line(const std::string& line) {
    if (!display.backend || display.title == line) return;
    display.title = line;
    display.backend->set_title(line);
}

}  // namespace platform
