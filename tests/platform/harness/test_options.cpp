// SPDX-License-Identifier: MIT
// The command line: what each option sets and the one line a bad one gives; the files every
// file flag of the table is checked for; the settings a script carries, read, written and merged.
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/fixture.h"
#include "platform/harness/options.h"
#include "platform/harness/recorder.h"
#include "platform/harness/run_files.h"
#include "platform/harness/script_parser.h"

namespace {

using platform::OptionError;
using platform::parse_options;

// A value may follow its option as the next argument or after '=', and both ways are mixed in one
// command line.
TEST(Options, SetWhatTheyName) {
    platform::Options o = parse_options({"--headless", "--replay", "a.mouse", "--screenshot=b.png", "--scale", "2"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.replay, "a.mouse");
    EXPECT_EQ(o.screenshot, "b.png");
    EXPECT_EQ(o.scale, 2);
    // An option that was not given leaves its field empty or false, which is how the rest of the
    // program can tell.
    EXPECT_TRUE(o.record.empty());
    EXPECT_FALSE(o.help || o.version || o.exact);

    o = parse_options({"--record", "r.mouse", "--scale=8", "--version"});
    EXPECT_EQ(o.record, "r.mouse");
    EXPECT_EQ(o.scale, 8);
    EXPECT_TRUE(o.version);
    // Zero means that no scale was asked for. It cannot be mistaken for a choice, because "--scale
    // 0" is refused in the table below.
    EXPECT_EQ(parse_options({}).scale, 0);
    EXPECT_TRUE(parse_options({"--exact"}).exact);
    // A file manager gives the file alone: it is opened as --open opens it.
    o = parse_options({"--scale", "2", "g.col", "--exact"});
    // The 2 is taken as the value of --scale, so g.col is the first free argument. It may stand
    // between options, and --exact after it still counts.
    EXPECT_EQ(o.open, "g.col");
    EXPECT_TRUE(o.exact);
}

// A command line that must be refused and the one message it gives.
struct BadCommand {
    std::vector<std::string> args;
    std::string message;
};

TEST(Options, BadCommandLinesSayWhy) {
    // Bytes that a terminal would act on, and those outside ASCII, are shown as \xNN, so that the
    // message stays on one line: an escape byte becomes \x1B. Long arguments are cut and end in
    // dots. -h and --help are one option, so giving both counts as twice and is reported under the
    // long name. A scale must be a number to its last character, which is why 2x is refused.
    const BadCommand cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"a.col", "b.col"}, "one file at most: 'a.col', then 'b.col'"},
        {{"a.col", "--open", "b.col"}, "--open and 'a.col' both name a file to open"},
        {{"--open=a.col", "b.col"}, "--open and 'b.col' both name a file to open"},
        {{"--replay"}, "--replay needs a value"},
        {{"--screenshot="}, "--screenshot needs a value"},
        {{"--headless=1"}, "--headless takes no value"},
        {{"--exact=yes"}, "--exact takes no value"},
        {{"--scale", "0"}, "--scale must be 1 ... 8, not '0'"},
        {{"--scale", "9"}, "--scale must be 1 ... 8, not '9'"},
        {{"--scale=2x"}, "--scale must be 1 ... 8, not '2x'"},
        {{"--replay", "a.mouse", "--replay=b.mouse"}, "--replay given twice"},
        {{"--headless", "--headless"}, "--headless given twice"},
        {{"-h", "--help"}, "--help given twice"},
        {{"--version", "--version"}, "--version given twice"},
        {{"--exact", "--exact"}, "--exact given twice"},
        {{"--b\x1b[31m\nx"}, "unknown option '--b\\x1B[31m\\x0Ax'"},
        {{"--scale=\t2"}, "--scale must be 1 ... 8, not '\\x092'"},
        {{"--" + std::string(40, 'o')}, "unknown option '--oooooooooooooooooooooo...'"},
        {{"a\xff\rb", "c"}, "one file at most: 'a\\xFF\\x0Db', then 'c'"},
        // Two long names, each cut short, so the line stays one a terminal shows.
        {{std::string(200, '\xff'), std::string(200, '\xff')},
         "one file at most: '" + repeated("\\xFF", 100) + "...', then '" + repeated("\\xFF", 100) + "...'"},
        {{""}, "unexpected argument ''"},
        {{"--headless", "--record", "r.mouse"}, "--record needs the live mouse of a window, not --headless"},
        {{"--proof", "p.cnf"}, "--proof 'p.cnf': the name must end in .drat"},
        {{"--proof", "-"}, "--proof '-': the name must end in .drat"},
    };
    for (const BadCommand& c : cases) {
        // The first argument labels the row, so a row needs at least one.
        SCOPED_TRACE(c.args[0]);
        try {
            parse_options(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const OptionError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST(Options, UsageNamesEveryFlagAndScriptLine) {
    // The whole text is compared, so a new option or script line has to be added here as well.
    EXPECT_EQ(platform::usage(),
              "usage: rediruv [options] [FILE]\n"
              "  --replay FILE      play a session script (then the live mouse takes over)\n"
              "  --record FILE      write what the mouse does as a session script\n"
              "  --headless         no window, virtual clock; the run ends with the script\n"
              "  --screenshot FILE  write the last screen as a PNG when the run ends\n"
              "  --scale N          window scale 1 ... 8 (default: the largest up to 3 that fits)\n"
              "  --exact            \"Colorea\" also finds the chromatic number, and repaints where it takes fewer "
              "colours\n"
              "  --open FILE        draw a graph file first (DIMACS .col, DOT .dot/.gv, GraphML)\n"
              "  --save FILE        write the drawing as a graph file when the run ends (by its extension)\n"
              "  --trace FILE       write every colouring's steps as JSON Lines when the run ends\n"
              "  --proof FILE       with --exact: write the last \"Colorea\"'s proof of its chromatic number "
              "(.drat), its formula beside it (.cnf)\n"
              "  -h, --help, --version\n"
              "  a FILE alone is opened as --open FILE does; a FILE written may be '-', standard output\n"
              "session script lines ('#' starts a comment):\n"
              "  move X Y | down | up | buttons N | wait MS | click X Y | shot FILE | start SECONDS | exact | end\n");
}

// Covers the files that are read and the files that are written. The other options have no path
// for the checks below to compare.
bool names_a_file(const platform::OptionRow& row) {
    return row.kind == platform::OptionKind::Input || row.kind == platform::OptionKind::Output;
}

void set_path(platform::Options* o, const platform::OptionRow& row, const std::string& path) {
    // The row says which member of Options its flag sets, so the tests need no list of flags of
    // their own. std::get asks for a member that is a string, so call this just for rows that pass
    // names_a_file.
    o->*std::get<std::string platform::Options::*>(row.field) = path;
}

// Every file flag the table holds is held to the run's checks, whichever pair names one file.
TEST(Options, EveryFileFlagIsCheckedAgainstTheOthers) {
    namespace fs = std::filesystem;
    // The process number keeps test runs that go on at the same time out of each other's files.
    const fs::path dir = fs::path(testing::TempDir()) / ("rediruv_options_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Neither file is created here, so the check has to work on paths where nothing exists yet.
    const std::string same = (dir / "same.col").string(), other = (dir / "other.col").string();
    for (const platform::OptionRow& a : platform::kOptionRows) {
        if (!names_a_file(a)) continue;
        for (const platform::OptionRow& b : platform::kOptionRows) {
            // Comparing the rows' addresses skips a row paired with itself and pairs already seen,
            // so each pair is tried once, with the earlier row as the first flag in the message.
            // Both loops must take references for this, since copies would have addresses
            // unrelated to the table.
            if (&b <= &a || !names_a_file(b)) continue;
            SCOPED_TRACE(std::string(a.flag) + " " + std::string(b.flag));
            // Fresh for each pair, so that a path from the pair before cannot cause the refusal.
            platform::Options o;
            set_path(&o, a, same);
            set_path(&o, b, same);
            testing::internal::CaptureStderr();
            EXPECT_FALSE(platform::distinct_files(o));
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "rediruv: " + std::string(a.flag) + " and " +
                                                                  std::string(b.flag) + " name the same file '" + same +
                                                                  "'\n");
            // Changing one of the two paths must be enough to make the same options acceptable.
            set_path(&o, b, other);
            EXPECT_TRUE(platform::distinct_files(o));
        }
    }
    // A shot spares each file the run names but the screenshot, which it may write first.
    const platform::Script shooting = platform::parse_script("shot " + same + "\n", "s.mouse");
    for (const platform::OptionRow& row : platform::kOptionRows) {
        if (!names_a_file(row)) continue;
        SCOPED_TRACE(row.flag);
        platform::Options o;
        set_path(&o, row, same);
        testing::internal::CaptureStderr();
        // The table itself says whether a shot may write to this flag's file, and the message must
        // agree: none where it may, one line with the script's name and line where it may not.
        EXPECT_EQ(platform::shots_spare_inputs(shooting, o), row.shots_may_name);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  row.shots_may_name
                      ? ""
                      : "rediruv: s.mouse:1: shot names the same file as " + std::string(row.flag) + "\n");
        // Each output is found unwritable before the run.
        if (row.kind != platform::OptionKind::Output) continue;
        // The directory nodir is not there, so the file cannot be created whoever runs the test. A
        // path that permissions alone protect would still open for root.
        set_path(&o, row, (dir / "nodir" / "x").string());
        testing::internal::CaptureStderr();
        EXPECT_FALSE(platform::outputs_can_be_written(o));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "rediruv: cannot write " + (dir / "nodir" / "x").string() + ": No such file or directory\n");
    }
    fs::remove_all(dir);
}

// The formula --proof writes beside its proof is held to the same checks as a file of its own.
TEST(Options, AProofsFormulaIsCheckedAsAFileOfItsOwn) {
    namespace fs = std::filesystem;
    // A directory of its own, because p.cnf is made into a directory further down.
    const fs::path dir = fs::path(testing::TempDir()) / ("rediruv_companion_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The formula's path is not given anywhere. It comes from the proof's by changing the ending,
    // so p.drat brings p.cnf with it.
    platform::Options o = platform::parse_options({"--proof", (dir / "p.drat").string()});
    o.replay = (dir / "p.cnf").string();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::distinct_files(o));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "rediruv: --replay and --proof's formula name the same file '" + o.replay + "'\n");
    // Cleared so that the formula is the one file left for the shot to collide with; otherwise
    // --replay would name the same path.
    o.replay.clear();
    const std::string formula = (dir / "p.cnf").string();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::shots_spare_inputs(platform::parse_script("shot " + formula + "\n", "s.mouse"), o));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "rediruv: s.mouse:1: shot names the same file as --proof's formula\n");
    // A directory in the formula's place makes writing it fail, while p.drat beside it can still
    // be written. The message must therefore come from checking the formula too. This has to
    // follow the checks above, which compare paths that do not exist.
    fs::create_directories(dir / "p.cnf");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::outputs_can_be_written(o));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "rediruv: cannot write " + (dir / "p.cnf").string() + ": Is a directory\n");
    fs::remove_all(dir);
}

// Settings from the command line and from a script, and what the two should come to together.
struct Settled {
    const char* command_line;  // --exact or nothing
    const char* script;        // its settings' lines
    bool exact;
    // No value when the script has no start line. This differs from "start 0", which is a real
    // start and must come through as 0.
    std::optional<int64_t> start;
};

// A script's settings join the command line's, and a recording of the run writes them back as
// the same lines, so that its replay is set as the run was.
TEST(Options, ScriptSettingsMergeAndAreRecordedAsTheyWereRead) {
    // Either side can turn exact on, and neither turns it off. The fourth row gives it on both
    // sides, which is allowed here although --exact twice on a command line is an error.
    const Settled cases[] = {
        {"", "", false, std::nullopt},       {"--exact", "", true, std::nullopt},
        {"", "exact\n", true, std::nullopt}, {"--exact", "start 7\nexact\n", true, 7},
        {"", "start 0\n", false, 0},
    };
    for (const Settled& c : cases) {
        SCOPED_TRACE(std::string(c.command_line) + " / " + c.script);
        std::vector<std::string> args;
        // An empty string means no argument at all. Passed on, it would be refused as an
        // unexpected argument.
        if (*c.command_line) args.push_back(c.command_line);
        const platform::Script script = platform::parse_script(c.script, "s.mouse");
        const platform::Options run = platform::merged(platform::parse_options(args), script.options);
        EXPECT_EQ(run.exact, c.exact);
        EXPECT_EQ(run.start, c.start);
        // 42 is the start this recording is given, chosen to differ from the starts in the table,
        // so that a start copied from the options would show.
        const std::string recording = platform::Recorder(run).text(42);
        // The recording goes back through the script parser, so what is checked is what a replay
        // would get and not the exact wording of the lines.
        const platform::Options recorded = platform::parse_script(recording, "r.mouse").options;
        EXPECT_EQ(recorded.exact, c.exact) << recording;
        // It is 42 for each row, also where the run had no start or had 7 or 0: a recording
        // carries the start passed to text().
        EXPECT_EQ(recorded.start, 42) << "the calendar start the recording was made at";
    }
}

}  // namespace
