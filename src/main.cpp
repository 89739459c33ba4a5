// SPDX-License-Identifier: MIT
// The process entry: the command line, the session set-up, the run, and its orderly end.
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "REDIRUV.h"
#include "colouring/colouring.h"
#include "platform/backends/display.h"
#include "platform/base/clock.h"
#include "platform/base/framebuffer.h"
#include "platform/base/printable.h"
#include "platform/graphfiles/drawing.h"
#include "platform/graphfiles/graphfile.h"
#include "platform/graphics.h"
#include "platform/harness/files.h"
#include "platform/harness/input.h"
#include "platform/harness/live_mouse.h"
#include "platform/harness/options.h"
#include "platform/harness/png_writer.h"
#include "platform/harness/runtime.h"
#include "platform/harness/signals.h"
#include "saved_drawing.h"
#include "version.h"

namespace {

constexpr int kUsageError = 2;

// The file --replay reads, as the writers name files: "-" is standard output to them, but a
// script is read from the file of that name.
std::string replay_path(const platform::Options& o) { return o.replay == "-" ? "./-" : o.replay; }

// Each path the run reads or writes names its own file: a recording or a screenshot written
// over the script would destroy it, and two outputs over one another would keep only one.
bool distinct_files(const platform::Options& o)
{
    struct Named {
        const char* option;
        const std::string& path;
    };
    const std::string replay = replay_path(o);
    const Named files[] = {{"--replay", replay},
                           {"--record", o.record},
                           {"--screenshot", o.screenshot},
                           {"--open", o.open},
                           {"--save", o.save}};
    for (size_t i = 0; i < std::size(files); ++i)
        for (size_t j = i + 1; j < std::size(files); ++j)
            if (!files[i].path.empty() && !files[j].path.empty() && platform::same_file(files[i].path, files[j].path)) {
                std::fprintf(stderr, "rediruv: %s and %s name the same file '%s'\n", files[i].option, files[j].option,
                             platform::shown_path(files[j].path).c_str());
                return false;
            }
    return true;
}

// A script's shots must spare the script itself, the recording and the graph files. Each file is checked once,
// however many shots name it; the message names the first line that does.
bool shots_spare_inputs(const platform::Script& script, const platform::Options& o)
{
    struct Input {
        const char* option;
        std::optional<platform::FileId> id;
    };
    auto id_of = [](const std::string& path) { return path.empty() ? std::nullopt : platform::file_id(path); };
    const Input inputs[] = {{"--replay", platform::file_id(replay_path(o))},
                            {"--record", id_of(o.record)},
                            {"--open", id_of(o.open)},
                            {"--save", id_of(o.save)}};
    std::vector<bool> checked(script.files.size());
    for (const platform::ScriptShot& shot : script.shots) {
        if (checked[shot.file]) continue;
        checked[shot.file] = true;
        // One that cannot be resolved cannot be written either, which its shot then says.
        const std::optional<platform::FileId> id = platform::file_id(std::string(script.files[shot.file]));
        for (const Input& input : inputs)
            if (id && input.id && *id == *input.id) {
                std::fprintf(stderr, "rediruv: %s:%d: shot names the same file as %s\n", script.name.c_str(), shot.line,
                             input.option);
                return false;
            }
    }
    return true;
}

// Prints why path cannot be written.
void say_cannot_write(const std::string& path, const std::string& error)
{
    std::fprintf(stderr, "rediruv: cannot write %s: %s\n", platform::shown_path(path).c_str(), error.c_str());
}

// Prints why path could not be written; the run's status becomes 1 unless already an error.
void cannot_write(const std::string& path, const std::string& error, int* status)
{
    say_cannot_write(path, error);
    if (*status == 0) *status = 1;
}

int run(const platform::Options& o)
{
    using namespace platform;
    if (!distinct_files(o)) return kUsageError;
    std::optional<Script> script;
    try {
        if (!o.replay.empty()) script = load_script(o.replay);
        // An opened graph is drawn first, by a session of the program's own making.
        if (!o.open.empty()) {
            script = after_drawing(parse_script(graph_file_session(o.open), shown_path(o.open)), std::move(script));
        }
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "rediruv: %s\n", e.what());
        return kUsageError;
    } catch (const GraphError& e) {
        std::fprintf(stderr, "rediruv: %s\n", e.what());
        return kUsageError;
    }
    if (script && !shots_spare_inputs(*script, o)) return kUsageError;
    // Found now, before the session is lived; the files themselves are only written at the end.
    for (const std::string* output : {&o.record, &o.screenshot, &o.save}) {
        std::string error;
        if (!output->empty() && !can_write(*output, &error)) {
            say_cannot_write(*output, error);
            return kUsageError;
        }
    }
    // A script's `exact` line colours as --exact does, so a recording replays as it was lived.
    const bool exact = o.exact || (script && script->exact);
    if (!o.record.empty()) start_recording(exact);

    configure_display(!o.headless, o.scale);
    install_stop_signals();
    if (o.headless) {
        use_virtual_clock();
    } else {
        use_real_clock();
        set_live_source(std::make_unique<LiveMouse>());
    }
    // A drawing made from a graph file is no replay: without one the run keeps its own calendar.
    if (script && o.replay.empty()) script->start = calendar_start();
    set_script(std::move(script));
    exacto = exact ? 1 : 0;

    int status = 0;
    try {
        Programa();
    } catch (const RunEnded&) {
    } catch (const ProgramExit& e) {
        status = e.status;
    }

    // A run that never had a screen leaves the files it was given as they were; otherwise each
    // output is written whatever became of the other.
    if (graphics_started()) {
        set_stop_at_once(true);  // a FIFO's reader may never come
        std::string error;
        if (!o.record.empty() && !write_whole(o.record, recorded_session(), &error))
            cannot_write(o.record, error, &status);
        if (!o.screenshot.empty() && !write_png(screen(), o.screenshot, &error))
            cannot_write(o.screenshot, error, &status);
        if (!o.save.empty() && !save_drawing(o.save, &error)) cannot_write(o.save, error, &status);
    }
    close_display();
    return status;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitized build: libdbus keeps one buffer of the D-Bus connection SDL opens to the end of
// the process, whether SDL is shut down or the X server went first; it is no leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

int main(int argc, char** argv)
{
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
