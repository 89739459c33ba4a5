// SPDX-License-Identifier: MIT
// The command line, and the settings a session script may carry too: one table of them.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/graphfiles/format.h"

namespace platform {

struct Options {
    bool headless = false;
    int scale = 0;  // 0: fit the desktop
    std::string replay, record, screenshot;
    std::string open, save;        // a graph file drawn first; the drawing written as one at the end
    std::string trace;             // every colouring's steps as JSON Lines
    std::string proof;             // the last exact "Colorea"'s proof of its chromatic number
    bool exact = false;            // "Colorea" ends with the chromatic number
    std::optional<int64_t> start;  // the calendar moment the run starts at: a script's only
    bool help = false, version = false;
};

// What a flag is: it sets a switch, takes a value, or names a file the run reads or writes.
enum class OptionKind : uint8_t { Switch, Value, Input, Output };

// One setting: on the command line, as a script's line, or both.
struct OptionRow {
    std::string_view flag = {};        // "--exact"; empty for a setting only a script gives
    std::string_view short_flag = {};  // "-h": the same flag, shorter
    OptionKind kind = OptionKind::Switch;
    std::variant<bool Options::*, int Options::*, std::string Options::*, std::optional<int64_t> Options::*> field = {};
    std::string_view value_name = {};   // FILE, N, SECONDS
    std::string_view usage = {};        // what --help says of it; flags with none share the list's last line
    std::string_view script = {};       // the script line's word that sets it too, or empty
    int64_t min = 0, max = 0;           // a number's bounds
    std::string_view download_as = {};  // the name the page downloads an output as
    // A shot (a PNG of the screen too) may write over the file: it is written after them all.
    bool shots_may_name = false;
    // An input a plain argument gives too (`rediruv FILE`, as a file manager starts it).
    bool positional = false;
    // The ending an output's name must have (".drat"), and the ending of a second file it writes
    // beside it, its name with that ending in place of its own (".cnf").
    std::string_view ending = {};
    std::string_view companion = {};
    std::string_view companion_is = {};  // what messages call that second file: "formula"
};

inline constexpr int64_t kLatestStart = 253402300799;  // 9999-12-31 23:59:59 UTC

// In the order of --help, which is also the order the files are checked and written in, and
// the order a recording writes its script lines in.
// --open's line in the usage names the formats as their table does, made while compiling.
inline constexpr auto kOpenUsageWords = [](auto out) {
    out("draw a graph file first (");
    format_names::kUsageWords(out);
    out(")");
};
inline constexpr auto kOpenUsage = format_names::kText<kOpenUsageWords>;

inline constexpr std::array<OptionRow, 13> kOptionRows = {{
    {.flag = "--replay",
     .kind = OptionKind::Input,
     .field = &Options::replay,
     .value_name = "FILE",
     .usage = "play a session script (then the live mouse takes over)"},
    {.flag = "--record",
     .kind = OptionKind::Output,
     .field = &Options::record,
     .value_name = "FILE",
     .usage = "write what the mouse does as a session script",
     .download_as = "session.mouse"},
    {.flag = "--headless",
     .kind = OptionKind::Switch,
     .field = &Options::headless,
     .usage = "no window, virtual clock; the run ends with the script"},
    {.flag = "--screenshot",
     .kind = OptionKind::Output,
     .field = &Options::screenshot,
     .value_name = "FILE",
     .usage = "write the last screen as a PNG when the run ends",
     .download_as = "screen.png",
     .shots_may_name = true},
    {.flag = "--scale",
     .kind = OptionKind::Value,
     .field = &Options::scale,
     .value_name = "N",
     .usage = "window scale 1 ... 8 (default: the largest up to 3 that fits)",
     .min = 1,
     .max = 8},
    {.kind = OptionKind::Value,
     .field = &Options::start,
     .value_name = "SECONDS",
     .script = "start",
     .max = kLatestStart},
    {.flag = "--exact",
     .kind = OptionKind::Switch,
     .field = &Options::exact,
     .usage = "\"Colorea\" also finds the chromatic number, and repaints where it takes fewer colours",
     .script = "exact"},
    {.flag = "--open",
     .kind = OptionKind::Input,
     .field = &Options::open,
     .value_name = "FILE",
     .usage = {kOpenUsage.data(), kOpenUsage.size()},
     .positional = true},
    {.flag = "--save",
     .kind = OptionKind::Output,
     .field = &Options::save,
     .value_name = "FILE",
     .usage = "write the drawing as a graph file when the run ends (by its extension)",
     .download_as = "drawing.col"},
    {.flag = "--trace",
     .kind = OptionKind::Output,
     .field = &Options::trace,
     .value_name = "FILE",
     .usage = "write every colouring's steps as JSON Lines when the run ends",
     .download_as = "trace.jsonl"},
    {.flag = "--proof",
     .kind = OptionKind::Output,
     .field = &Options::proof,
     .value_name = "FILE",
     .usage = "with --exact: write the last \"Colorea\"'s proof of its chromatic number (.drat), its formula beside it "
              "(.cnf)",
     .download_as = "proof.drat",
     .ending = ".drat",
     .companion = ".cnf",
     .companion_is = "formula"},
    {.flag = "--help", .short_flag = "-h", .kind = OptionKind::Switch, .field = &Options::help},
    {.flag = "--version", .kind = OptionKind::Switch, .field = &Options::version},
}};

// The row a script line's first word names, or none.
const OptionRow* script_option(std::string_view word);

// The path a file flag holds in o (empty when not given).
const std::string& path_of(const OptionRow& row, const Options& o);

// The second file an output writes beside its own (empty when it writes none, or not given).
std::string companion_of(const OptionRow& row, const Options& o);

// The run's options once a script's own settings are merged in: a switch either sets is set,
// and a value the command line has no flag for is the script's.
Options merged(Options o, const Options& script);

// A command line that cannot be used; what() is one line for stderr.
struct OptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name; throws OptionError.
Options parse_options(const std::vector<std::string>& args);

// The --help text.
std::string usage();

// The script lines that carry o's settings a script may give, in the table's order.
std::string script_lines(const Options& o);

}  // namespace platform
