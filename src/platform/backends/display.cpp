// SPDX-License-Identifier: MIT
// The window: the screen integer-scaled and letterboxed into the window's own surface, at most
// once per display refresh, and then only the part that differs from the frame last presented;
// its events give the live mouse.
#include "platform/backends/display.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/backends/x11recovery.h"
#include "platform/framebuffer.h"
#include "platform/harness/mousesource.h"
#include "platform/harness/printable.h"

namespace platform {

namespace {

struct Window {
    SDL_Window* window = nullptr;
    std::vector<uint32_t> line;    // one screen row of the part being presented, scaled
    std::vector<uint32_t> scaled;  // the part being presented, scaled, before conversion
    uint64_t frame_ms = 17;
    uint64_t last_frame = 0;    // when a frame was last presented, or found unchanged
    uint64_t last_service = 0;  // when a poll or a delay last serviced the window
    bool presented = false;
    std::array<uint8_t, kWidth * kHeight> shown{};  // the screen as last presented
    bool exposed = true;                            // the window needs its picture again (shown, resized, uncovered)
    bool closed = false;
    bool video = false;         // SDL video started
    bool cursor_shown = false;  // the system pointer as last set over the window
    MouseState mouse;
};

bool windowed = false;
int requested_scale = 0;
bool pointer_visible = false;
Window win;

uint64_t frame_interval(SDL_Window* window) {
    SDL_DisplayMode mode;
    int index = SDL_GetWindowDisplayIndex(window);
    int rate = 60;
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0) rate = mode.refresh_rate;
    return static_cast<uint64_t>((1000 + rate - 1) / rate);  // rounded up: never above the refresh rate
}

// The part of the screen to present, in screen pixels.
struct Area {
    int x0, y0, x1, y1;  // x1 and y1 excluded
};

// The bounding box of the pixels that differ from the frame last shown; empty when none do.
Area changed_area(const Framebuffer& fb) {
    auto row = [&](const std::array<uint8_t, kWidth * kHeight>& a, int y) {
        return &a[static_cast<size_t>(y) * kWidth];
    };
    auto same = [&](int y) { return std::memcmp(row(fb.pixels, y), row(win.shown, y), kWidth) == 0; };
    int y0 = 0, y1 = kHeight;
    while (y0 < y1 && same(y0)) ++y0;
    while (y1 > y0 && same(y1 - 1)) --y1;
    // Columns eight at a time: the area is widened to whole words, which costs nothing to show.
    constexpr int kWords = kWidth / 8;
    int w0 = kWords, w1 = 0;
    for (int y = y0; y < y1; ++y) {
        uint64_t now[kWords], was[kWords];
        std::memcpy(now, row(fb.pixels, y), kWidth);
        std::memcpy(was, row(win.shown, y), kWidth);
        int l = 0, r = kWords;
        while (l < w0 && now[l] == was[l]) ++l;
        while (r > w1 && r > l && now[r - 1] == was[r - 1]) --r;
        w0 = std::min(w0, l);
        w1 = std::max(w1, r);
    }
    return w0 < w1 ? Area{8 * w0, y0, 8 * w1, y1} : Area{0, 0, 0, 0};
}

// Puts the area of the screen, scaled, into the window's surface and shows that part; the
// whole window, borders included, when it needs its picture again. False when the window has
// no surface to show, and then it is shown whole at the next frame.
bool present(const Framebuffer& fb, Area a, bool whole) {
    SDL_Surface* surface = SDL_GetWindowSurface(win.window);  // made anew after a resize
    if (!surface) {
        win.exposed = true;
        return false;
    }
    const Placement p = place_screen(surface->w, surface->h);
    if (whole) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        a = {0, 0, kWidth, kHeight};
    }
    // The area as it lands on the surface, clipped to it (a window smaller than the screen).
    const int left = std::max(0, -(p.x + a.x0 * p.scale)), top = std::max(0, -(p.y + a.y0 * p.scale));
    const int dx = p.x + a.x0 * p.scale + left, dy = p.y + a.y0 * p.scale + top;
    const int w = std::min((a.x1 - a.x0) * p.scale - left, surface->w - dx);
    const int h = std::min((a.y1 - a.y0) * p.scale - top, surface->h - dy);
    if (w > 0 && h > 0) {
        uint32_t rgb[kPalette.size()];
        for (size_t i = 0; i < kPalette.size(); ++i)
            rgb[i] = 0xFF000000u | (uint32_t{kPalette[i].r} << 16) | (uint32_t{kPalette[i].g} << 8) | kPalette[i].b;
        // Each screen row once, widened by the scale, then copied to the window rows it covers.
        const int full = (a.x1 - a.x0) * p.scale;
        win.line.resize(static_cast<size_t>(full));
        win.scaled.resize(static_cast<size_t>(w) * h);
        int built = -1;
        for (int j = 0; j < h; ++j) {
            const int y = a.y0 + (top + j) / p.scale;
            if (y != built) {
                for (int x = a.x0, i = 0; x < a.x1; ++x)
                    for (int k = 0; k < p.scale; ++k) win.line[static_cast<size_t>(i++)] = rgb[fb.at(x, y) & 15];
                built = y;
            }
            std::memcpy(&win.scaled[static_cast<size_t>(j) * w], &win.line[static_cast<size_t>(left)],
                        static_cast<size_t>(w) * 4);
        }
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        auto* target = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(dy) * surface->pitch +
                       static_cast<ptrdiff_t>(dx) * surface->format->BytesPerPixel;
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, win.scaled.data(), w * 4, surface->format->format, target,
                          surface->pitch);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    if (whole) {
        SDL_UpdateWindowSurface(win.window);
    } else if (w > 0 && h > 0) {
        const SDL_Rect shown{dx, dy, w, h};
        SDL_UpdateWindowSurfaceRects(win.window, &shown, 1);
    }
    win.presented = true;
    win.exposed = false;
    return true;
}

bool frame_due() { return !win.presented || SDL_GetTicks64() - win.last_frame >= win.frame_ms; }

// Once per frame at most: the screen is compared with the frame last shown, and what differs
// is presented (drawing the same pixels again is no change); all of it when the window needs it.
void present_if_due() {
    Framebuffer& fb = screen();
    if (!(fb.dirty || win.exposed) || !frame_due()) return;
    const Area a = fb.dirty ? changed_area(fb) : Area{0, 0, 0, 0};
    fb.dirty = false;
    if ((a.x1 > a.x0 || win.exposed || !win.presented) && present(fb, a, win.exposed || !win.presented))
        win.shown = fb.pixels;
    win.last_frame = SDL_GetTicks64();
}

void place_pointer(int wx, int wy) {
    int win_w, win_h, out_w, out_h;
    SDL_GetWindowSize(win.window, &win_w, &win_h);
    // The surface the screen is drawn on: as many pixels as window units, or more (high DPI).
    const SDL_Surface* surface = SDL_GetWindowSurface(win.window);
    out_w = surface ? surface->w : win_w;
    out_h = surface ? surface->h : win_h;
    Point p = window_to_screen(wx, wy, win_w, win_h, out_w, out_h);
    win.mouse.x = p.x;
    win.mouse.y = p.y;
}

int button_bit(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 4;
        default: return 0;
    }
}

// Returns true when the event changed the buttons.
bool handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: win.closed = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) win.closed = true;
            else win.exposed = true;
            break;
        case SDL_MOUSEMOTION: place_pointer(e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            place_pointer(e.button.x, e.button.y);
            int bit = button_bit(e.button.button);
            int before = win.mouse.buttons;
            if (e.type == SDL_MOUSEBUTTONDOWN) win.mouse.buttons |= bit;
            else win.mouse.buttons &= ~bit;
            return win.mouse.buttons != before;
        }
        default: break;
    }
    return false;
}

// A variable that is set and not empty.
const char* set_variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Left to itself, SDL falls back to an invisible offscreen window; only a real display will do
// (unless SDL_VIDEODRIVER names one).
bool choose_video_driver(std::string* reason) {
    if (const char* named = std::getenv("SDL_VIDEODRIVER")) {
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
            if (std::strstr(named, SDL_GetVideoDriver(i))) return true;
        if (reason) *reason = "SDL has no video driver '" + shown(named) + "'";
        return false;
    }
    std::string drivers;
    if (set_variable("DISPLAY")) drivers = "x11";
    if (set_variable("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) {
        if (reason) *reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    return true;
}

// The displays that choose_video_driver offered SDL, named for the error line.
std::string displays_not_opened() {
    std::string what;
    if (const char* x = set_variable("DISPLAY")) what = "cannot open X display '" + shown_path(x) + "'";
    if (const char* w = set_variable("WAYLAND_DISPLAY"))
        what += (what.empty() ? "cannot connect to Wayland display '" : " nor Wayland display '") + shown_path(w) + "'";
    return what;
}

// Between polls the program is drawing: what it draws reaches the window only once it has gone
// a whole frame without a poll or a delay (a colouring), so a command's passing states, which
// the next poll would cover again, are never presented.
void drawn() {
    if (SDL_GetTicks64() - win.last_service >= win.frame_ms) service_display(0);
}

}  // namespace

Placement place_screen(int out_w, int out_h) {
    int scale = std::max(1, std::min(out_w / kWidth, out_h / kHeight));
    return {(out_w - kWidth * scale) / 2, (out_h - kHeight * scale) / 2, scale};
}

WindowPlan plan_window(int asked, int ux, int uy, int uw, int uh) {
    const int fits = std::max(1, std::min(uw / kWidth, uh / kHeight));
    const int scale = std::min(asked > 0 ? asked : 3, fits);
    // Centred in the usable area; where even the smallest window is larger, from its corner.
    return {ux + std::max(0, (uw - kWidth * scale) / 2), uy + std::max(0, (uh - kHeight * scale) / 2), scale};
}

Point window_to_screen(int wx, int wy, int win_w, int win_h, int out_w, int out_h) {
    // Events come in window units; on a high-DPI screen the output has more pixels.
    int64_t ox = win_w > 0 ? int64_t{wx} * out_w / win_w : wx;
    int64_t oy = win_h > 0 ? int64_t{wy} * out_h / win_h : wy;
    Placement p = place_screen(out_w, out_h);
    auto cell = [&](int64_t at, int64_t origin, int limit) {
        int64_t d = at - origin;
        int64_t v = d >= 0 ? d / p.scale : -1;  // left of the screen: clamped below
        return static_cast<int>(std::clamp<int64_t>(v, 0, limit - 1));
    };
    return {cell(ox, p.x, kWidth), cell(oy, p.y, kHeight)};
}

void configure_display(bool window, int scale) {
    windowed = window;
    requested_scale = scale;
}

bool open_display(std::string* reason) {
    if (!windowed || win.window) return true;
    auto fail = [&] {
        if (reason) *reason = SDL_GetError();
        close_display();
        return false;
    };
    if (!choose_video_driver(reason)) return false;
    x11::catch_errors();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the stop signals are the run's own, as headless
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (reason) *reason = std::getenv("SDL_VIDEODRIVER") ? SDL_GetError() : displays_not_opened();
        SDL_Quit();  // a failed start can leave SDL's D-Bus connection behind
        return false;
    }
    win.video = true;
    // X11 shows the window's surface from shared memory as it is, part by part; left to
    // itself SDL would put a GL texture (a software rasteriser, often) behind it.
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Rect usable;
    const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    const WindowPlan plan =
        known ? plan_window(requested_scale, usable.x, usable.y, usable.w, usable.h)
              : WindowPlan{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(requested_scale, 1)};
    if (requested_scale > plan.scale)
        std::fprintf(stderr, "rediruv: --scale %d does not fit the desktop's usable %d x %d; using %d\n",
                     requested_scale, usable.w, usable.h, plan.scale);
    win.window = SDL_CreateWindow("rediruv", plan.x, plan.y, kWidth * plan.scale, kHeight * plan.scale,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win.window) return fail();
    // Never smaller than one window unit per screen pixel: below that the screen would be cut.
    SDL_SetWindowMinimumSize(win.window, kWidth, kHeight);
    x11::watch(win.window);
    if (!SDL_GetWindowSurface(win.window)) return fail();
    win.frame_ms = frame_interval(win.window);
    SDL_ShowCursor(pointer_visible ? SDL_ENABLE : SDL_DISABLE);
    win.cursor_shown = pointer_visible;
    screen().dirty = true;
    on_drawn = drawn;
    present_if_due();
    return true;
}

void close_display() {
    if (!win.video) return;
    on_drawn = nullptr;
    if (!x11::lost()) {
        if (win.window) SDL_DestroyWindow(win.window);
        SDL_Quit();  // video is all we start
    }
    x11::forget();
    win = Window{};
}

bool display_open() { return win.window != nullptr; }

bool service_display(int wait_ms) {
    if (!win.window || x11::lost()) return false;
    SDL_Event e;
    bool more = wait_ms > 0 ? SDL_WaitEventTimeout(&e, wait_ms) : SDL_PollEvent(&e);
    const bool any = more;
    while (more) {
        if (handle(e)) break;  // the rest waits for the next poll
        more = SDL_PollEvent(&e);
    }
    if (win.cursor_shown != pointer_visible) {
        SDL_ShowCursor(pointer_visible ? SDL_ENABLE : SDL_DISABLE);
        win.cursor_shown = pointer_visible;
    }
    present_if_due();
    win.last_service = SDL_GetTicks64();
    return any;
}

MouseState window_mouse() { return win.mouse; }

bool window_closed() { return win.closed || x11::closed(); }

void show_pointer(bool visible) { pointer_visible = visible; }

}  // namespace platform
