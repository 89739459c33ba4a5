// SPDX-License-Identifier: MIT
// Where the screen is shown and the live mouse comes from. A build links headless (the null
// back end: nothing shown, no events) and exactly one window back end, the SDL window or the
// browser canvas; the display picks between the two, and nothing else knows which there is.
#pragma once
#include <cstdint>
#include <string>

#include "platform/backends/screenview.h"
#include "platform/base/mousestate.h"

namespace platform {

// A key the user pressed for the host rather than the program, which has no keys of its own:
// none of them ever reaches the mouse state.
enum class HostRequest : uint8_t { None, SaveDrawing, SaveScreen };

// What a back end is asked to show when it opens.
struct OpenRequest {
    int scale = 0;                 // the screen's scale; 0: the largest up to 3 that fits
    bool pointer_visible = false;  // the system pointer over the screen from the start
};

class Backend {
public:
    virtual ~Backend() = default;
    // How error lines name it.
    virtual const char* name() const = 0;
    // Whether it shows anything: what headless is given to present is never seen.
    virtual bool shows() const = 0;
    // Shows a black screen as asked; false with a reason when it cannot.
    virtual bool open(const OpenRequest& request, std::string* reason) = 0;
    // Closes what open showed; the screen keeps its picture.
    virtual void close() = 0;
    // Takes the pending events, waiting for the first up to wait_ms (negative: however long) or
    // as long as the back end can afford, whichever is shorter: the window a frame budget, so a
    // stop request is seen; the page until the next event; headless, which has none, sleeps the
    // whole wait at once. Stops after an event that changed the buttons, so every press and
    // release is seen by a poll. True when there was one.
    virtual bool take_events(int wait_ms) = 0;
    // The mouse as the events left it, in screen pixels.
    virtual MouseState mouse() const = 0;
    // True once the user closed it (or it was taken away).
    virtual bool closed() const = 0;
    // Shows or hides the system pointer over the screen.
    virtual void show_pointer(bool visible) = 0;
    // Shows area of the screen; whole: all of the output, borders too. False when it could not,
    // and then it is asked for the whole at the next frame.
    virtual bool present(const Framebuffer& fb, Area area, bool whole) = 0;
    // True, once, after the output lost its picture (shown again, resized, uncovered): the next
    // frame presents the whole.
    virtual bool take_exposed() = 0;
    // The shortest time between two frames, in ms: the display's refresh.
    virtual int frame_ms() const = 0;
    // The oldest host key request not yet taken (Ctrl+S, F12 in the window); None when there is
    // none, as for a back end without keys.
    virtual HostRequest take_host_request() { return HostRequest::None; }
    // Shows a line where the user sees it beside the screen (the window's title) for ms, after
    // which the output is as before; nothing where there is no such place.
    virtual void show_note(const std::string& /*line*/, int /*ms*/) {}
    // Shows a line in a box of its own, for a run with no terminal to say it on; it needs no open
    // output and returns once the user has dismissed it. Nothing where there is no such box.
    virtual void alert(const std::string& /*line*/) {}
    // A line of text beside the screen, "" for none: the window's title after its name, under any
    // note shown meanwhile. Nothing where there is no such place.
    virtual void set_title(const std::string& /*line*/) {}
};

// No window: nothing shown, no events, never closed.
Backend& headless_backend();
// The window back end this build links.
Backend& window_backend();

}  // namespace platform
