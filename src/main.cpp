// SPDX-License-Identifier: MIT
// The process entry: the command line, the session set-up, the run, and its orderly end.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "REDIRUV.h"
#include "colouring/colouring.h"
#include "platform/backends/display.h"
#include "platform/base/clock.h"
#include "platform/base/framebuffer.h"
#include "platform/base/printable.h"
#include "platform/graphfiles/graphfile.h"
#include "platform/graphics.h"
#include "platform/harness/files.h"
#include "platform/harness/host_keys.h"
#include "platform/harness/input.h"
#include "platform/harness/live_mouse.h"
#include "platform/harness/open_graph.h"
#include "platform/harness/options.h"
#include "platform/harness/png_writer.h"
#include "platform/harness/run_files.h"
#include "platform/harness/runtime.h"
#include "platform/harness/script_parser.h"
#include "platform/harness/signals.h"
#include "platform/harness/trace_writer.h"
#include "platform/layout/drawing.h"
#include "platform/trace.h"
#include "proof_file.h"
#include "saved_drawing.h"
#include "version.h"
#include "vertex_names.h"

namespace {

constexpr int kUsageError = 2;

// Prints why path could not be written; the run's status becomes 1 unless already an error.
void cannot_write(const std::string& path, const std::string& error, int* status)
{
    platform::say_cannot_write(path, error);
    if (*status == 0) *status = 1;
}

// What each output of the options table writes at the end of the run.
struct Writer {
    std::string_view flag;
    bool (*write)(const std::string& path, std::string* error);
};
constexpr Writer kWriters[] = {
    {"--record", [](const std::string& path,
                    std::string* error) { return platform::write_whole(path, platform::recorded_session(), error); }},
    {"--screenshot",
     [](const std::string& path, std::string* error) { return platform::write_png(platform::screen(), path, error); }},
    {"--save", [](const std::string& path, std::string* error) { return save_drawing(path, error); }},
    {"--trace", [](const std::string& path,
                   std::string* error) { return platform::write_whole(path, platform::run_trace().text(), error); }},
    {"--proof", [](const std::string& path, std::string* error) { return write_proof(path, error); }},
};

constexpr const Writer* writer_of(std::string_view flag)
{
    for (const Writer& writer : kWriters)
        if (writer.flag == flag) return &writer;
    return nullptr;
}

constexpr bool every_output_has_a_writer()
{
    for (const platform::OptionRow& row : platform::kOptionRows)
        if (row.kind == platform::OptionKind::Output && !writer_of(row.flag)) return false;
    return true;
}
static_assert(every_output_has_a_writer());

// A file the run cannot use: its line on stderr, and, for a window started with no terminal (from
// the desktop's menu or a file manager), in a box too, where its user sees it.
int refused(const platform::Options& o, const std::string& why)
{
    const std::string line = "rediruv: " + why;
    std::fprintf(stderr, "%s\n", line.c_str());
    if (!o.headless && !isatty(STDERR_FILENO)) platform::show_alert(line);
    return kUsageError;
}

int run(const platform::Options& o)
{
    using namespace platform;
    if (!distinct_files(o)) return kUsageError;
    std::optional<Script> script;
    std::string read_as_undirected;  // said once the run is sure to start, so a refusal is one line
    std::vector<std::string> names;  // the opened file's vertices', listed likewise
    std::string names_said;
    // A FIFO or a pipe given may never be written: a stop signal while the files are read ends
    // the run there, as a stop at its first poll would.
    set_stop_ends_reading(true);
    if (stop_requested()) return 0;
    try {
        // An opened graph is drawn first, by a session of the program's own making, and the replay
        // is read after it, as one script with it; a fault of the replay is said before the graph's.
        std::optional<Script> drawing;
        std::string unopened;
        if (!o.open.empty() && !stop_requested()) {
            const std::string name = shown_path(o.open);
            try {
                if (const std::optional<GraphFileSession> opened = open_graph_file(o.open)) {
                    drawing = parse_script(opened->script, name);
                    if (opened->directed) read_as_undirected = directed_note(name);
                    names = opened->names;
                    names_said = names_listed(names, name);
                }
            } catch (const GraphError& e) {
                unopened = e.what();
            }
        }
        if (drawing) script = after_drawing(std::move(*drawing), o.replay, o.exact);
        else if (!o.replay.empty()) script = load_script(o.replay, o.exact);
        if (!unopened.empty()) {
            set_stop_ends_reading(false);
            return refused(o, unopened);
        }
    } catch (const ScriptError& e) {
        set_stop_ends_reading(false);
        return refused(o, e.what());
    }
    set_stop_ends_reading(false);
    // A proof is of an exact search's count, which only --exact or a script's `exact` asks for.
    if (!o.proof.empty() && !o.exact && !(script && script->options.exact))
        return refused(o, "--proof needs --exact (or a script's exact line): only the exact search proves a count");
    if (script && !shots_spare_inputs(*script, o)) return kUsageError;
    if (!outputs_can_be_written(o)) return kUsageError;
    // A stop signal that came while the files were read and checked ends the run here, in order
    // as one in the session does; nothing was drawn yet, so every file stays as it was.
    if (stop_requested()) return 0;
    if (!read_as_undirected.empty()) std::fprintf(stderr, "rediruv: %s\n", read_as_undirected.c_str());
    std::fputs(names_said.c_str(), stderr);
    keep_vertex_names(std::move(names));
    // A script's settings count as the command line's (its `exact` colours as --exact does), so
    // a recording replays as it was lived.
    const Options settings = script ? merged(o, script->options) : o;
    if (!o.record.empty()) start_recording(settings, shown_path(o.record));

    configure_display(!o.headless, o.scale);
    if (o.headless) {
        use_virtual_clock();
    } else {
        use_real_clock();
        set_live_source(std::make_unique<LiveMouse>());
    }
    // A drawing made from a graph file is no replay: without one the run keeps its own calendar.
    if (script && o.replay.empty()) script->options.start = calendar_start();
    set_script(std::move(script));
    set_host_keys(save_drawing, o.save, o.screenshot);
    exacto = settings.exact ? 1 : 0;
    if (!o.trace.empty()) trace_listener = &run_trace();

    int status = 0;
    try {
        Programa();
    } catch (const RunEnded&) {
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    if (status == 0 && a_shot_failed()) status = 1;

    // A run that never had a screen leaves the files it was given as they were; otherwise each
    // output is written whatever became of the other.
    if (graphics_started()) {
        set_stop_at_once(true);  // a FIFO's reader may never come
        for (const OptionRow& row : kOptionRows) {
            if (row.kind != OptionKind::Output || path_of(row, o).empty()) continue;
            std::string error;
            if (!writer_of(row.flag)->write(path_of(row, o), &error)) cannot_write(path_of(row, o), error, &status);
        }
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
    // First of all, so that a stop signal at any moment ends the run in order (and one at the end
    // at once), with no temporary left behind.
    platform::install_stop_signals();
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
