// The process entry: the command line, the session set-up, the run, and its orderly end.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "REDIRUV.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/input.h"
#include "platform/options.h"
#include "platform/runtime.h"

namespace {

constexpr int kUsageError = 2;

int run(const platform::Options& o) {
    using namespace platform;
    std::optional<Script> script;
    std::ofstream record;
    try {
        if (!o.replay.empty()) script = load_script(o.replay);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "rediruv: %s\n", e.what());
        return kUsageError;
    }
    if (!o.record.empty()) {
        errno = 0;
        record.open(o.record, std::ios::binary | std::ios::trunc);
        if (!record) {
            std::fprintf(stderr, "rediruv: cannot write %s: %s\n", o.record.c_str(),
                         errno ? std::strerror(errno) : "cannot open");
            return kUsageError;
        }
        start_recording();
    }

    configure_display(!o.headless, o.scale);
    if (o.headless) {
        use_virtual_clock();
        install_stop_signals();  // in the window, SDL turns them into a quit
    } else {
        use_real_clock();
        set_live_source(std::make_unique<WindowSource>());
    }
    set_script(std::move(script));

    int status = 0;
    try {
        Programa();
    } catch (const RunEnded&) {
    } catch (const ProgramExit& e) {
        status = e.status;
    }

    if (record.is_open()) {
        record << recorded_session();
        record.close();
        if (!record) {
            std::fprintf(stderr, "rediruv: cannot write %s\n", o.record.c_str());
            status = status ? status : 1;
        }
    }
    if (status == 0 && !o.screenshot.empty()) {
        std::string error;
        if (!write_png(screen(), o.screenshot, &error)) {
            std::fprintf(stderr, "rediruv: cannot write %s: %s\n", o.screenshot.c_str(), error.c_str());
            status = 1;
        }
    }
    close_display();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    platform::Options options;
    try {
        options = platform::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const platform::OptionError& e) {
        std::fprintf(stderr, "rediruv: %s (see --help)\n", e.what());
        return kUsageError;
    }
    if (options.help) {
        std::fputs(platform::usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("rediruv %s\n", REDIRUV_VERSION);
        return 0;
    }
    return run(options);
}
