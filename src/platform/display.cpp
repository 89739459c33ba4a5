// The window: one streaming 640 x 480 texture, integer-scaled and letterboxed, presented at
// most once per display refresh; its events give the live mouse.
#include "platform/display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/framebuffer.h"
#include "platform/mousesource.h"
#include "platform/x11recovery.h"

namespace platform {

namespace {

// Shows the shared framebuffer in one SDL window, with the window's state kept in the single
// `win`. configure_display stores the wish, open_display builds window, renderer and texture in
// that order, and service_display then drains events into the mouse state and presents when
// something changed and the frame interval has passed. The on_drawn hook, installed by
// open_display and removed by close_display, leads to the same service. Once x11::lost() holds,
// service_display does nothing and close_display skips SDL's teardown.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // Least time between presents: 60 Hz rounded up, until open_display measures the display.
    uint64_t frame_ms = 17;
    uint64_t last_present = 0;
    // While false, last_present means nothing and frame_due answers yes.
    bool presented = false;
    bool exposed = true;  // the window needs its picture again (shown, resized, uncovered)
    bool closed = false;
    bool video = false;  // SDL video started
    MouseState mouse;
};

bool windowed = false;
int requested_scale = 0;
bool pointer_visible = false;
Window win;

int fitting_scale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    // Integer division rounds down: a usable area of 1920 x 1040 gives min(3, 2) = 2. The lower
    // bound keeps a desktop smaller than the screen at 1 instead of 0.
    return std::clamp(std::min(usable.w / kWidth, usable.h / kHeight), 1, 3);
}

uint64_t frame_interval(SDL_Window* window) {
    SDL_DisplayMode mode;
    int index = SDL_GetWindowDisplayIndex(window);
    int rate = 60;
    // SDL reports 0 for an unknown refresh rate, which would divide by zero below, so 60 stands in
    // that case.
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0) rate = mode.refresh_rate;
    return static_cast<uint64_t>((1000 + rate - 1) / rate);  // rounded up: never above the refresh rate
}

void upload(const Framebuffer& fb) {
    void* pixels;
    int pitch;
    if (SDL_LockTexture(win.texture, nullptr, &pixels, &pitch) != 0) return;
    // The palette becomes opaque ARGB words once per upload, matching the texture's format, so
    // each pixel costs one lookup.
    uint32_t rgb[kPalette.size()];
    for (size_t i = 0; i < kPalette.size(); ++i)
        rgb[i] = 0xFF000000u | (uint32_t{kPalette[i].r} << 16) | (uint32_t{kPalette[i].g} << 8) | kPalette[i].b;
    for (int y = 0; y < kHeight; ++y) {
        // The pitch is in bytes and may be wider than kWidth pixels, so rows are stepped in bytes
        // before the cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
        for (int x = 0; x < kWidth; ++x) row[x] = rgb[fb.at(x, y) & 15];
    }
    SDL_UnlockTexture(win.texture);
}

void present() {
    Framebuffer& fb = screen();
    // A window that was only uncovered is drawn again from the texture, with no new upload.
    if (fb.dirty) {
        upload(fb);
        fb.dirty = false;
    }
    int out_w, out_h;
    SDL_GetRendererOutputSize(win.renderer, &out_w, &out_h);
    Placement p = place_screen(out_w, out_h);
    SDL_Rect dst{p.x, p.y, kWidth * p.scale, kHeight * p.scale};
    SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    // The back buffer is undefined after a present, so the borders must be painted black every
    // time.
    SDL_RenderClear(win.renderer);
    SDL_RenderCopy(win.renderer, win.texture, nullptr, &dst);
    SDL_RenderPresent(win.renderer);
    win.last_present = SDL_GetTicks64();
    win.presented = true;
    win.exposed = false;
}

bool frame_due() { return !win.presented || SDL_GetTicks64() - win.last_present >= win.frame_ms; }

// A change that comes too early keeps its dirty or exposed flag and goes out with a later call.
void present_if_due() {
    if ((screen().dirty || win.exposed) && frame_due()) present();
}

void place_pointer(int wx, int wy) {
    int win_w, win_h, out_w, out_h;
    SDL_GetWindowSize(win.window, &win_w, &win_h);
    SDL_GetRendererOutputSize(win.renderer, &out_w, &out_h);
    Point p = window_to_screen(wx, wy, win_w, win_h, out_w, out_h);
    win.mouse.x = p.x;
    win.mouse.y = p.y;
}

int button_bit(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 4;
        // Other buttons give no bit, so handle sees an unchanged mask and reports no change.
        default: return 0;
    }
}

// Returns true when the event changed the buttons.
bool handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            win.closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) win.closed = true;
            else win.exposed = true;
            break;
        case SDL_MOUSEMOTION:
            place_pointer(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The event's own position is used, so a click counts where it happened even without a
            // motion event before it.
            place_pointer(e.button.x, e.button.y);
            int bit = button_bit(e.button.button);
            int before = win.mouse.buttons;
            if (e.type == SDL_MOUSEBUTTONDOWN) win.mouse.buttons |= bit;
            else win.mouse.buttons &= ~bit;
            return win.mouse.buttons != before;
        }
        default:
            break;
    }
    return false;
}

// Left to itself, SDL falls back to an invisible offscreen window; only a real display will do
// (unless SDL_VIDEODRIVER names one).
bool choose_video_driver(std::string* reason) {
    if (const char* named = std::getenv("SDL_VIDEODRIVER")) {
        // The variable may hold a list such as "wayland,x11"; one driver name found inside it is
        // enough.
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
            if (std::strstr(named, SDL_GetVideoDriver(i))) return true;
        if (reason) *reason = std::string("SDL has no video driver '") + named + "'";
        return false;
    }
    std::string drivers;
    if (std::getenv("DISPLAY")) drivers = "x11";
    if (std::getenv("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) {
        if (reason) *reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    // With both variables set the hint is "x11,wayland", and SDL tries the names in that order.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    return true;
}

// The clock is checked first, so calls between two frames skip the event poll; the wait of 0 keeps
// drawing from blocking.
void drawn() {
    if (frame_due()) service_display(0);
}

}  // namespace

Placement place_screen(int out_w, int out_h) {
    // An output of 1920 x 1080 gives min(3, 2) = 2 and the origin (320, 60). An output smaller
    // than the screen stays at scale 1, and its origin turns negative, which crops the edges
    // evenly.
    int scale = std::max(1, std::min(out_w / kWidth, out_h / kHeight));
    return {(out_w - kWidth * scale) / 2, (out_h - kHeight * scale) / 2, scale};
}

Point window_to_screen(int wx, int wy, int win_w, int win_h, int out_w, int out_h) {
    // Events come in window units; on a high-DPI screen the output has more pixels.
    int64_t ox = win_w > 0 ? int64_t{wx} * out_w / win_w : wx;
    int64_t oy = win_h > 0 ? int64_t{wy} * out_h / win_h : wy;
    Placement p = place_screen(out_w, out_h);
    // Say a 960 x 540 window has a 1920 x 1080 output: wx 200 becomes 400, less the origin 320 is
    // 80, and at scale 2 that is column 40. Points on the borders land on the nearest edge pixel.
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
    // Headless counts as success, and a second call leaves an open window alone.
    if (!windowed || win.window) return true;
    auto fail = [&] {
        // The error text is read before close_display, whose SDL calls could replace it.
        if (reason) *reason = SDL_GetError();
        close_display();
        return false;
    };
    if (!choose_video_driver(reason)) return false;
    x11::catch_errors();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (reason) *reason = SDL_GetError();
        SDL_Quit();  // a failed start can leave SDL's D-Bus connection behind
        return false;
    }
    // From here on close_display does the cleaning up; while this is false it returns at once.
    win.video = true;
    int scale = requested_scale > 0 ? requested_scale : fitting_scale();
    win.window = SDL_CreateWindow("rediruv", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale,
                                  kHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win.window) return fail();
    x11::watch(win.window);
    win.renderer = SDL_CreateRenderer(win.window, -1, 0);  // no vsync: pacing is on the clock
    if (!win.renderer) return fail();
    x11::watch(win.window);  // the renderer may have made the X window anew
    win.texture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    if (!win.texture) return fail();
    SDL_SetTextureScaleMode(win.texture, SDL_ScaleModeNearest);
    win.frame_ms = frame_interval(win.window);
    SDL_ShowCursor(pointer_visible ? SDL_ENABLE : SDL_DISABLE);
    // The new texture has no defined content, so the first present must upload even an unchanged
    // picture.
    screen().dirty = true;
    on_drawn = drawn;
    present();
    return true;
}

void close_display() {
    if (!win.video) return;
    on_drawn = nullptr;
    if (!x11::lost()) {
        // Destroying a renderer also frees its textures, so the texture has to go first.
        if (win.texture) SDL_DestroyTexture(win.texture);
        if (win.renderer) SDL_DestroyRenderer(win.renderer);
        if (win.window) SDL_DestroyWindow(win.window);
        SDL_Quit();  // video is all we start
    }
    x11::forget();
    // The closed flag and the mouse start afresh at the next opening; the configuration and
    // pointer_visible live outside Window and survive.
    win = Window{};
}

bool display_open() { return win.window != nullptr; }

bool service_display(int wait_ms) {
    if (!win.window || x11::lost()) return false;
    SDL_Event e;
    bool more = wait_ms > 0 ? SDL_WaitEventTimeout(&e, wait_ms) : SDL_PollEvent(&e);
    const bool any = more;
    while (more) {
        // Without the stop, a press and release queued together would take the buttons from 0 to 1
        // and back to 0 within one call, and the caller would miss the click.
        if (handle(e)) break;  // the rest waits for the next poll
        more = SDL_PollEvent(&e);
    }
    // Runs even when no event came, since drawing alone can make the screen dirty.
    present_if_due();
    return any;
}

MouseState window_mouse() { return win.mouse; }

bool window_closed() { return win.closed || x11::closed(); }

void show_pointer(bool visible) {
    // Remembered without a window too; open_display applies it.
    pointer_visible = visible;
    if (win.window && !x11::lost()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace platform
