// SPDX-License-Identifier: MIT
// The SDL window: the screen integer-scaled and letterboxed into the window's own surface, and
// the live mouse from its events.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "platform/backends/backend.h"
#include "platform/backends/sdl_icon.h"
#include "platform/backends/sdl_x11recovery.h"
#include "platform/base/printable.h"

namespace platform {

namespace {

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
        *reason = "SDL has no video driver '" + shown(named) + "'";
        return false;
    }
    std::string drivers;
    if (set_variable("DISPLAY")) drivers = "x11";
    if (set_variable("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) {
        *reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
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

int frame_interval(SDL_Window* window) {
    SDL_DisplayMode mode;
    int index = SDL_GetWindowDisplayIndex(window);
    int rate = 60;
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0) rate = mode.refresh_rate;
    return (1000 + rate - 1) / rate;  // rounded up: never above the refresh rate
}

int button_bit(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 4;
        default: return 0;
    }
}

class SdlWindow final : public Backend {
public:
    const char* name() const override { return "the SDL window"; }
    bool shows() const override { return true; }

    bool open(const OpenRequest& request, std::string* reason) override {
        const int scale = request.scale;
        if (!choose_video_driver(reason)) return false;
        x11::catch_errors();
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the stop signals are the run's own, as headless
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            *reason = std::getenv("SDL_VIDEODRIVER") ? SDL_GetError() : displays_not_opened();
            SDL_Quit();  // a failed start can leave SDL's D-Bus connection behind
            return false;
        }
        video_ = true;
        // X11 shows the window's surface from shared memory as it is, part by part; left to
        // itself SDL would put a GL texture (a software rasteriser, often) behind it.
        if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Rect usable;
        const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
        const WindowPlan plan = known ? plan_window(scale, usable.x, usable.y, usable.w, usable.h)
                                      : WindowPlan{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(scale, 1)};
        if (scale > plan.scale)
            std::fprintf(stderr, "rediruv: --scale %d does not fit the desktop's usable %d x %d; using %d\n", scale,
                         usable.w, usable.h, plan.scale);
        window_ = SDL_CreateWindow(kTitle, plan.x, plan.y, kWidth * plan.scale, kHeight * plan.scale,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return fail(reason);
        // Never smaller than one window unit per screen pixel: below that the screen would be cut.
        SDL_SetWindowMinimumSize(window_, kWidth, kHeight);
        set_window_icon(window_);
        x11::watch(window_);
        if (!SDL_GetWindowSurface(window_)) return fail(reason);
        frame_ms_ = frame_interval(window_);
        SDL_ShowCursor(request.pointer_visible ? SDL_ENABLE : SDL_DISABLE);
        cursor_shown_ = request.pointer_visible;
        return true;
    }

    void close() override {
        if (!video_) return;
        if (!x11::lost()) {
            if (window_) SDL_DestroyWindow(window_);
            SDL_Quit();  // video is all we start
        }
        x11::forget();
        *this = SdlWindow{};
    }

    bool take_events(int wait_ms) override {
        if (!window_ || x11::lost()) return false;
        if (note_until_ && SDL_TICKS_PASSED(SDL_GetTicks(), note_until_)) {
            note_until_ = 0;
            show_title();
        }
        // SDL's wait does not end for a stop signal: it lasts four frames at most, and the
        // caller asks again.
        constexpr int kWaitBudget = 64;
        if (wait_ms < 0 || wait_ms > kWaitBudget) wait_ms = kWaitBudget;
        SDL_Event e;
        bool more = wait_ms > 0 ? SDL_WaitEventTimeout(&e, wait_ms) : SDL_PollEvent(&e);
        const bool any = more;
        while (more) {
            if (handle(e)) break;  // the rest waits for the next poll
            more = SDL_PollEvent(&e);
        }
        return any;
    }

    MouseState mouse() const override { return mouse_; }

    bool closed() const override { return closed_ || x11::closed(); }

    void show_pointer(bool visible) override {
        if (!window_ || x11::lost() || cursor_shown_ == visible) return;
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        cursor_shown_ = visible;
    }

    bool present(const Framebuffer& fb, Area a, bool whole) override {
        if (!window_ || x11::lost()) return false;
        SDL_Surface* surface = SDL_GetWindowSurface(window_);  // made anew after a resize
        if (!surface) return false;
        const Placement p = place_screen(surface->w, surface->h);
        if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        // The area as it lands on the surface, clipped to it (a window smaller than the screen).
        const int left = std::max(0, -(p.x + a.x0 * p.scale)), top = std::max(0, -(p.y + a.y0 * p.scale));
        const int dx = p.x + a.x0 * p.scale + left, dy = p.y + a.y0 * p.scale + top;
        const int w = std::min((a.x1 - a.x0) * p.scale - left, surface->w - dx);
        const int h = std::min((a.y1 - a.y0) * p.scale - top, surface->h - dy);
        if (w > 0 && h > 0) {
            const auto& rgb = argb_palette();
            // Each screen row once, widened by the scale, then copied to the window rows it covers.
            const int full = (a.x1 - a.x0) * p.scale;
            line_.resize(static_cast<size_t>(full));
            scaled_.resize(static_cast<size_t>(w) * h);
            int built = -1;
            for (int j = 0; j < h; ++j) {
                const int y = a.y0 + (top + j) / p.scale;
                if (y != built) {
                    for (int x = a.x0, i = 0; x < a.x1; ++x)
                        for (int k = 0; k < p.scale; ++k) line_[static_cast<size_t>(i++)] = rgb[fb.at(x, y) & 15];
                    built = y;
                }
                std::memcpy(&scaled_[static_cast<size_t>(j) * w], &line_[static_cast<size_t>(left)],
                            static_cast<size_t>(w) * 4);
            }
            if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
            auto* target = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(dy) * surface->pitch +
                           static_cast<ptrdiff_t>(dx) * surface->format->BytesPerPixel;
            SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, scaled_.data(), w * 4, surface->format->format, target,
                              surface->pitch);
            if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        }
        if (whole) {
            SDL_UpdateWindowSurface(window_);
        } else if (w > 0 && h > 0) {
            const SDL_Rect shown{dx, dy, w, h};
            SDL_UpdateWindowSurfaceRects(window_, &shown, 1);
        }
        return true;
    }

    bool take_exposed() override { return std::exchange(exposed_, false); }

    int frame_ms() const override { return frame_ms_; }

    HostRequest take_host_request() override {
        if (requests_.empty()) return HostRequest::None;
        const HostRequest first = requests_.front();
        requests_.pop_front();
        return first;
    }

    void show_note(const std::string& line, int ms) override {
        if (!window_ || x11::lost()) return;
        SDL_SetWindowTitle(window_, (std::string(kTitle) + ": " + line).c_str());
        note_until_ = std::max<uint32_t>(SDL_GetTicks() + static_cast<uint32_t>(ms), 1);
    }

    void set_title(const std::string& line) override {
        title_line_ = line;
        if (window_ && !x11::lost() && !note_until_) show_title();
    }

    void alert(const std::string& line) override {
        // SDL shows a box with no video started, through the display the environment names.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kTitle, line.c_str(), window_);
    }

private:
    static constexpr const char* kTitle = "rediruv";
    // The title without a note: the name, and the line beside the screen where there is one.
    void show_title() {
        SDL_SetWindowTitle(window_, title_line_.empty() ? kTitle : (std::string(kTitle) + " - " + title_line_).c_str());
    }
    // More presses than a poll can serve are dropped: each writes a file.
    static constexpr size_t kMaxRequests = 8;

    void key_pressed(const SDL_KeyboardEvent& key) {
        if (key.repeat) return;
        const bool control = (key.keysym.mod & KMOD_CTRL) != 0;
        HostRequest request = HostRequest::None;
        if (key.keysym.sym == SDLK_F12 && !control) request = HostRequest::SaveScreen;
        else if (key.keysym.sym == SDLK_s && control) request = HostRequest::SaveDrawing;
        if (request != HostRequest::None && requests_.size() < kMaxRequests) requests_.push_back(request);
    }

    bool fail(std::string* reason) {
        *reason = SDL_GetError();
        close();
        return false;
    }

    void place_pointer(int wx, int wy) {
        int win_w, win_h;
        SDL_GetWindowSize(window_, &win_w, &win_h);
        // The surface the screen is drawn on: as many pixels as window units, or more (high DPI).
        const SDL_Surface* surface = SDL_GetWindowSurface(window_);
        const int out_w = surface ? surface->w : win_w;
        const int out_h = surface ? surface->h : win_h;
        const Point p = window_to_screen(wx, wy, win_w, win_h, out_w, out_h);
        mouse_.x = p.x;
        mouse_.y = p.y;
    }

    // True when the event changed the buttons.
    bool handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: closed_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
                else exposed_ = true;
                break;
            case SDL_KEYDOWN: key_pressed(e.key); break;
            case SDL_MOUSEMOTION: place_pointer(e.motion.x, e.motion.y); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                place_pointer(e.button.x, e.button.y);
                const int bit = button_bit(e.button.button);
                const int before = mouse_.buttons;
                if (e.type == SDL_MOUSEBUTTONDOWN) mouse_.buttons |= bit;
                else mouse_.buttons &= ~bit;
                return mouse_.buttons != before;
            }
            default: break;
        }
        return false;
    }

    SDL_Window* window_ = nullptr;
    std::vector<uint32_t> line_;    // one screen row of the part being presented, scaled
    std::vector<uint32_t> scaled_;  // the part being presented, scaled, before conversion
    int frame_ms_ = 17;
    bool exposed_ = false;  // a window event asked for the whole picture
    bool closed_ = false;
    bool video_ = false;         // SDL video started
    bool cursor_shown_ = false;  // the system pointer as last set over the window
    MouseState mouse_;
    std::deque<HostRequest> requests_;  // host keys pressed, not yet taken
    uint32_t note_until_ = 0;           // SDL ticks at which the title's note ends; 0: none shown
    std::string title_line_;            // the line the title shows after its name, without a note
};

}  // namespace

Backend& window_backend() {
    static SdlWindow window;
    return window;
}

}  // namespace platform
