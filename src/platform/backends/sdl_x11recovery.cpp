// SPDX-License-Identifier: MIT
// The X error handlers behind a window lost from outside, found at run time in the library SDL
// itself uses.
#include "platform/backends/sdl_x11recovery.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace platform::x11 {

namespace {

XErrorHandler previous_error = nullptr;
XID window_id = 0;
bool window_closed = false;
bool connection_lost = false;

template <typename F>
F symbol(const char* name) {
    // The library SDL itself uses; no link-time dependence on it.
    static void* lib = dlopen("libX11.so.6", RTLD_NOW);
    return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

int on_error(Display* display, XErrorEvent* e) {
    // Our window, or (while it is being made, before it is watched) any window or drawable: the
    // only ones SDL touches are its own, so one gone means the window was destroyed.
    if ((window_id != 0 && e->resourceid == window_id) || e->error_code == BadWindow || e->error_code == BadDrawable) {
        window_closed = true;
        return 0;
    }
    return previous_error ? previous_error(display, e) : 0;
}

void on_io_exit(Display*, void*) {}  // returning leaves the connection marked dead

int on_io_error(Display* display) {
    window_closed = true;
    connection_lost = true;
    // Also when the connection goes while the window is still being made, before watch.
    if (auto set_exit = symbol<void (*)(Display*, XIOErrorExitHandler, void*)>("XSetIOErrorExitHandler"))
        set_exit(display, on_io_exit, nullptr);
    return 0;
}

}  // namespace

void catch_errors() {
    auto set_error = symbol<XErrorHandler (*)(XErrorHandler)>("XSetErrorHandler");
    auto set_io_error = symbol<XIOErrorHandler (*)(XIOErrorHandler)>("XSetIOErrorHandler");
    if (!set_error || !set_io_error) return;
    XErrorHandler before = set_error(on_error);
    if (before != on_error) previous_error = before;
    set_io_error(on_io_error);
}

void watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    window_id = info.info.x11.window;
    if (auto set_exit = symbol<void (*)(Display*, XIOErrorExitHandler, void*)>("XSetIOErrorExitHandler"))
        set_exit(info.info.x11.display, on_io_exit, nullptr);
}

void forget() {
    window_id = 0;
    window_closed = false;
    connection_lost = false;
}

bool closed() { return window_closed; }

bool lost() { return connection_lost; }

}  // namespace platform::x11
