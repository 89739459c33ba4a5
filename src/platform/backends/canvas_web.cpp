// SPDX-License-Identifier: MIT
// The browser canvas: the screen put on a 640 x 480 canvas that the page scales, and the live
// mouse from the page's pointer events. The page (web/page/) owns the DOM; this file reaches
// it only through the hooks of Module.page (web/contract.md). A wait with nothing new sleeps in
// the browser (Asyncify) until the next pointer event, so an idle page runs no timer.
#include <emscripten.h>

#include <cstdint>

#include "platform/backends/backend.h"
#include "platform/base/framebuffer.h"

// clang-format off
EM_JS(void, page_open, (int scale, int pointer_visible), { Module.page.open(scale, !!pointer_visible); });
EM_JS(void, page_close, (), { Module.page.close(); });
EM_JS(void, page_pointer, (int visible), { Module.page.pointer(!!visible); });
EM_JS(void, page_present, (const uint8_t* pixels, const uint32_t* palette, int x0, int y0, int x1, int y1), {
    Module.page.present(HEAPU8, HEAPU32, pixels, palette, x0, y0, x1, y1);
});
// The next pointer event as x, y and buttons in out; false when there is none.
EM_JS(int, page_next_event, (int* out), {
    const e = Module.page.events.shift();
    if (!e) return 0;
    HEAP32[out >> 2] = e.x;
    HEAP32[(out >> 2) + 1] = e.y;
    HEAP32[(out >> 2) + 2] = e.buttons;
    return 1;
});
EM_JS(int, page_closed, (), { return Module.page.closed ? 1 : 0; });
// Sleeps in the browser until a pointer event comes, or ms pass (ms < 0: no limit).
EM_ASYNC_JS(void, page_wait, (int ms), { await Module.page.wait(ms); });
// Lets the browser paint what was presented while the program computes without polling.
EM_ASYNC_JS(void, page_yield, (), { await Module.page.yield(); });
// clang-format on

// What the page reads of the program when the run is over: the last screen and its colours.
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* rediruv_screen() { return platform::screen().pixels.data(); }
extern "C" EMSCRIPTEN_KEEPALIVE const uint32_t* rediruv_palette() { return platform::argb_palette().data(); }

namespace platform {

namespace {

// The page's frames come at the display's refresh, as the window's.
constexpr int kFrameMs = 16;

int64_t ticks() { return static_cast<int64_t>(emscripten_get_now()); }

class WebCanvas final : public Backend {
public:
    const char* name() const override { return "the web canvas"; }
    bool shows() const override { return true; }

    bool open(const OpenRequest& request, std::string*) override {
        page_open(request.scale, request.pointer_visible ? 1 : 0);
        open_ = true;
        pointer_shown_ = request.pointer_visible;
        last_yield_ = ticks();
        return true;
    }

    void close() override {
        if (!open_) return;
        page_close();
        *this = WebCanvas{};
    }

    bool take_events(int wait_ms) override {
        if (!open_) return false;
        bool any = take_one();
        if (!any && wait_ms != 0) {
            page_wait(wait_ms);
            last_yield_ = ticks();
            any = take_one();
        }
        if (!any) return false;
        while (!button_changed_ && take_one()) {
        }
        button_changed_ = false;
        return true;
    }

    MouseState mouse() const override { return mouse_; }

    bool closed() const override { return open_ && page_closed() != 0; }

    void show_pointer(bool visible) override {
        if (!open_ || visible == pointer_shown_) return;
        page_pointer(visible ? 1 : 0);
        pointer_shown_ = visible;
    }

    bool present(const Framebuffer& fb, Area a, bool) override {
        if (!open_) return false;
        page_present(fb.pixels.data(), argb_palette().data(), a.x0, a.y0, a.x1, a.y1);
        // The browser paints only between tasks: a colouring that draws for a while without a
        // poll hands it a moment once a frame.
        if (ticks() - last_yield_ >= kFrameMs) {
            page_yield();
            last_yield_ = ticks();
        }
        return true;
    }

    // The page keeps the canvas's pixels through resizes and zooms: only the CSS size changes.
    bool take_exposed() override { return false; }

    int frame_ms() const override { return kFrameMs; }
    // The page lists the names beside the screen itself.

private:
    // One pointer event into mouse_; button_changed_ once it changed the buttons.
    bool take_one() {
        int e[3];
        if (!page_next_event(e)) return false;
        button_changed_ = e[2] != mouse_.buttons;
        mouse_ = {e[0], e[1], e[2]};
        return true;
    }

    bool open_ = false;
    bool pointer_shown_ = false;
    bool button_changed_ = false;  // the last event taken changed the buttons: the poll sees it
    int64_t last_yield_ = 0;       // when the browser last had a moment
    MouseState mouse_;
};

}  // namespace

Backend& window_backend() {
    static WebCanvas canvas;
    return canvas;
}

}  // namespace platform
