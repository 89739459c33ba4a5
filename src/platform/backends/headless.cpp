// SPDX-License-Identifier: MIT
// The null back end: a run with no window shows nothing and reads no live mouse, and its waits
// are plain sleeps.
#include <climits>
#include <thread>

#include "platform/backends/backend.h"

namespace platform {

namespace {

class Headless final : public Backend {
public:
    const char* name() const override { return "headless"; }
    bool shows() const override { return false; }
    bool open(const OpenRequest&, std::string*) override { return true; }
    void close() override {}
    // No event ever comes: the wait is slept whole, and one with no end would never return.
    bool take_events(int wait_ms) override {
        if (wait_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
        return false;
    }
    MouseState mouse() const override { return {}; }
    bool closed() const override { return false; }
    void show_pointer(bool) override {}
    bool present(const Framebuffer&, Area, bool) override { return true; }
    bool take_exposed() override { return false; }
    // Nothing is shown, so no frame is ever due after the first.
    int frame_ms() const override { return INT_MAX; }
    void set_title(const std::string&) override {}
};

}  // namespace

Backend& headless_backend() {
    static Headless headless;
    return headless;
}

}  // namespace platform
