// SPDX-License-Identifier: MIT
// The null back end: a run with no window shows nothing and reads no live mouse.
#include "platform/backends/backend.h"

namespace platform {

namespace {

class Headless final : public Backend {
public:
    const char* name() const override { return "headless"; }
    bool shows() const override { return false; }
    bool open(int, bool, std::string*) override { return true; }
    void close() override {}
    bool take_events(int) override { return false; }
    MouseState mouse() const override { return {}; }
    bool closed() const override { return false; }
    void show_pointer(bool) override {}
    bool present(const Framebuffer&, Area, bool) override { return true; }
    bool take_exposed() override { return false; }
    int frame_ms() const override { return 0; }
    bool rests() const override { return false; }
};

}  // namespace

Backend& headless_backend() {
    static Headless headless;
    return headless;
}

}  // namespace platform
