// SPDX-License-Identifier: MIT
// Session scripts: what a bad line says, when each line takes effect, shots, and the run's end.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/fixture.h"
#include "common/graphs.h"
#include "platform/base/clock.h"
#include "platform/dos.h"
#include "platform/harness/input.h"
#include "platform/harness/png_writer.h"
#include "platform/harness/replay_cost.h"
#include "platform/harness/runtime.h"
#include "platform/harness/script_parser.h"
#include "platform/testing.h"

namespace {

namespace fs = std::filesystem;
using platform::MouseState;

using Script = Rediruv;

struct BadScript {
    std::string text;
    const char* message;
};

TEST_F(Script, BadLinesNameFileAndLine) {
    // A day of script time is the most, however it is reached; and what its replay costs, however
    // it is spent: shots, a held "Refresh", the more it has drawn the sooner.
    std::string day, shots, drawn;
    for (int i = 0; i < 24; ++i) day += "wait 3600000\n";
    for (int64_t i = 0; i <= platform::kMaxReplayCost / platform::kShotCost; ++i) shots += "shot a.png\n";
    for (int i = 0; i < 1000; ++i) drawn += "click " + std::to_string(100 + i % 2) + " 100\n";
    const std::string past_day = day + "wait 1\n", click_past_day = day.substr(13) + "wait 3599701\nclick 1 1\n";
    const std::string held = "move 380 425\ndown\n" + day.substr(0, 3 * 13);
    const BadScript cases[] = {
        {past_day, "session.mouse:25: script time passes a day (86400000 ms)"},
        {click_past_day, "session.mouse:25: script time passes a day (86400000 ms)"},
        {shots, "session.mouse:17143: its replay would cost more than 120 s (drawing and shots)"},
        {held, "session.mouse:5: its replay would cost more than 120 s (drawing and shots)"},
        {drawn + held, "session.mouse:1003: its replay would cost more than 120 s (drawing and shots)"},
        // A name that would end early for the file system, or a NUL anywhere else.
        {std::string("move 1 1\nshot victim.mouse\0.png\n", 30), "session.mouse:2: a NUL byte in the line"},
        {std::string("# \0\n", 4), "session.mouse:1: a NUL byte in the line"},
        {"exact\nwait 5\nexact", "session.mouse:3: 'exact' given twice"},
        {"exact 1", "session.mouse:1: expected 'exact'"},
        {"move 640 0", "session.mouse:1: x must be 0 ... 639"},
        {"wait 10\nmove 0 480", "session.mouse:2: y must be 0 ... 479"},
        {"click -1 5", "session.mouse:1: x must be 0 ... 639"},
        {"click a 5", "session.mouse:1: x must be a number, not 'a'"},
        {"move 1.5 2", "session.mouse:1: x must be a number, not '1.5'"},
        {"move 1", "session.mouse:1: expected 'move X Y'"},
        {"move 1 2 3", "session.mouse:1: expected 'move X Y'"},
        {"down now", "session.mouse:1: expected 'down'"},
        {"buttons 8", "session.mouse:1: N must be 0 ... 7"},
        {"buttons", "session.mouse:1: expected 'buttons N'"},
        {"wait 3600001", "session.mouse:1: MS must be 0 ... 3600000"},
        {"wait 99999999999999999999", "session.mouse:1: MS must be 0 ... 3600000"},
        {"shot", "session.mouse:1: expected 'shot FILE'"},
        {"# comment\n\n  move 1 2 # trailing\r\nfly 1 2", "session.mouse:4: unknown action 'fly'"},
        {"Move 1 2", "session.mouse:1: unknown action 'Move'"},
        {"\xEF\xBB\xBF"
         "fly",
         "session.mouse:1: unknown action 'fly'"},  // a leading UTF-8 mark is no part of it
        {"\x1B[2J\x01"
         "abcdefghijklmnopqrstuvwxyz",
         "session.mouse:1: unknown action '\\x1B[2J\\x01abcdefghijklmnopqrs...'"},  // shown safe and short
        {"move \x7F 1", "session.mouse:1: x must be a number, not '\\x7F'"},
        {"start", "session.mouse:1: expected 'start SECONDS'"},
        {"start -1", "session.mouse:1: SECONDS must be 0 ... 253402300799"},
        {"start 1\nwait 5\nstart 2", "session.mouse:3: 'start' given twice"},
        {"end now", "session.mouse:1: expected 'end'"},
        {"wait 5\nend\n\n# done\nmove 1 1", "session.mouse:5: nothing may follow 'end'"},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        try {
            platform::parse_script(c.text, "session.mouse");
            ADD_FAILURE() << "accepted";
        } catch (const platform::ScriptError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// What a replay is charged, in microseconds: the rubber band once the script has pressed in the
// drawing area, a held "Refresh" by what it redraws, "Borrar" and "INF" by their own work, a
// colouring, a shot.
TEST_F(Script, ReplayCostChargesWhatAPollCanDraw) {
    const struct {
        const char* text;
        int64_t cost;
    } cases[] = {
        {"wait 1000\nmove 100 100\nwait 1000\n", 0},
        {"click 100 100\nwait 700\n", 4 * 1000},
        {"move 380 425\ndown\nwait 1000\n", 13 * 1000},
        {"move 380 425\nbuttons 3\nwait 1000\n", 0},  // not the left button alone
        {"click 100 100\nclick 101 101\nmove 380 425\ndown\nwait 1000\n", 4 * 600 + (4 + 13 + 2) * 1000},
        {"move 80 425\nbuttons 1\nwait 1000\n", 14 * 1000},
        {"move 460 425\ndown\nwait 3000\n", 150 + 150},
        {"click 310 425\n", 20000},
        {"shot a.png\nshot a.png\n", 2 * platform::kShotCost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const platform::Script script = platform::parse_script(c.text, "s");
        platform::ReplayCost cost;
        for (const platform::ScriptAction& a : script.actions) cost.add(a);
        cost.pass_to(script.end);
        EXPECT_EQ(cost.total(), c.cost);
    }
}

// Where a run colours exactly, each colouring is charged the exact search: for a script's
// `exact` line wherever it stands, the colourings before it as well when it is read, and for
// --exact from the first line. A refusal names the line that passes the bound.
TEST_F(Script, AnExactRunIsChargedTheSearchForEveryColouring) {
    const int64_t most = platform::kMaxReplayCost / (20000 + platform::kExactCost);  // colourings alone
    auto colourings = [](int64_t count) {
        std::string s;
        for (int64_t i = 0; i < count; ++i) s += click(312, 425);
        return s;
    };
    auto refused_at = [](int64_t line) {
        return "s:" + std::to_string(line) + ": its replay would cost more than 120 s (drawing and shots)";
    };
    const struct {
        std::string text;
        bool exact_option;
        std::string message;  // empty: accepted
    } cases[] = {
        {"exact\n" + colourings(most), false, ""},
        {"exact\n" + colourings(most + 1), false, refused_at(most + 2)},
        {colourings(most + 1) + "exact\n", false, refused_at(most + 2)},
        {colourings(most) + "exact\n" + colourings(1), false, refused_at(most + 2)},
        {colourings(most), true, ""},
        {colourings(most + 1), true, refused_at(most + 1)},
        {colourings(most + 1), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message + (c.exact_option ? " with --exact" : ""));
        try {
            platform::parse_script(c.text, "s", c.exact_option);
            EXPECT_EQ(c.message, "");
        } catch (const platform::ScriptError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// The costliest exact session accepted: as many colourings of the costliest graph, each drawn
// again by hand, as the bound accepts. One round more is refused at its press on "Colorea" (its
// fourth line from the end), its drawing accepted. bench_script.cpp replays it.
TEST_F(Script, TheCostliestExactSessionIsAcceptedAndOneColouringMoreIsNot) {
    const std::string most = exact_colourings_session(MAXNODOS, costliest_exact_graph(), kCostliestExactRounds);
    EXPECT_NO_THROW(platform::parse_script(most, "s"));
    const int lines = static_cast<int>(std::count(most.begin(), most.end(), '\n'));
    const int round = (lines - 1) / kCostliestExactRounds;  // after the `exact` line
    try {
        platform::parse_script(exact_colourings_session(MAXNODOS, costliest_exact_graph(), kCostliestExactRounds + 1),
                               "s");
        ADD_FAILURE() << "accepted";
    } catch (const platform::ScriptError& e) {
        int line = 0;
        ASSERT_EQ(std::sscanf(e.what(), "s:%d:", &line), 1) << e.what();
        EXPECT_EQ(line, lines + round - 3);
    }
}

// The longest script time there is, and the lines that name their files: each file kept once,
// however many lines name it and in whatever order, each shot with its own line.
TEST_F(Script, ShotFilesAreKeptOnceEachShotWithItsLine) {
    std::string day;
    for (int i = 0; i < 23; ++i) day += "wait 3600000\n";
    EXPECT_EQ(platform::parse_script(day + "wait 3599700\nclick 1 1\nexact\nend\n", "s").end, platform::kMaxScriptTime);

    std::string text;
    std::vector<std::string> named;
    for (int i = 0; i < 5000; ++i) {
        named.push_back("d/" + std::to_string(i * 7919 % 3001) + ".png");  // 3,001 files, each again and again
        text += "shot " + named.back() + "\n";
    }
    const platform::Script script = platform::parse_script(text, "s");
    ASSERT_EQ(script.shots.size(), named.size());
    EXPECT_EQ(script.files.size(), 3001u);
    for (size_t i = 0; i < named.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(script.files[script.shots[i].file], named[i]);
        EXPECT_EQ(script.shots[i].line, static_cast<int>(i + 1));
    }
}

TEST_F(Script, UnreadableFileIsAnError) {
    const BadScript cases[] = {
        {"/nonexistent/session.mouse", "/nonexistent/session.mouse: No such file or directory"},
        {"/", "/: Is a directory"},
        {"/dev/zero", "/dev/zero: longer than 64 MiB, not a session script"},  // endless, not read to the end
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            platform::load_script(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const platform::ScriptError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Polls until the run ends; one entry per poll: script time and state.
struct Seen {
    int64_t t;
    MouseState state;
};
std::vector<Seen> poll_to_end() {
    std::vector<Seen> seen;
    int64_t first = -1;
    try {
        for (;;) {
            MouseState s = platform::poll_mouse();
            if (first < 0) first = platform::now_ms();
            seen.push_back({platform::now_ms() - first, s});
        }
    } catch (const platform::RunEnded&) {
    }
    return seen;
}

TEST_F(Script, ClickHoldsFiftyThenPausesTwoHundredFifty) {
    platform::use_script("click 100 200\n");
    std::vector<Seen> seen = poll_to_end();
    ASSERT_EQ(seen.size(), 300u);  // the run ends at the first poll at 300 ms
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.t);
        EXPECT_EQ(s.state, (MouseState{100, 200, s.t < 50 ? 1 : 0}));
    }
}

TEST_F(Script, AnEndLineEndsTheRunInTheWaitUnderWay) {
    platform::use_script("move 7 8\nwait 100\nend\n");
    EXPECT_EQ(platform::poll_mouse(), (MouseState{7, 8, 0}));  // at 0
    delay(50);                                                 // from 0 to 50: not yet
    EXPECT_EQ(platform::poll_mouse(), (MouseState{7, 8, 0}));  // at 51
    EXPECT_EQ(platform::poll_mouse(), (MouseState{7, 8, 0}));  // at 52: polls before it go on
    EXPECT_THROW(delay(49), platform::RunEnded);               // from 52 to 101: holds 100

    platform::use_script("wait 10\nend\n");
    platform::poll_mouse();
    for (int i = 0; i < 10; ++i) platform::poll_mouse();       // at 10: still on
    EXPECT_THROW(platform::poll_mouse(), platform::RunEnded);  // no wait held it: the first poll after
}

TEST_F(Script, WithoutScriptTheFirstPollEnds) { EXPECT_TRUE(poll_to_end().empty()); }

TEST_F(Script, LinesDueDuringADelayAreSeenByTheNextPoll) {
    platform::use_script("move 5 6\ndown\nwait 10\nup\nbuttons 6\n");
    EXPECT_EQ(platform::poll_mouse(), (MouseState{5, 6, 1}));
    delay(200);  // the rest of the script falls due in here
    EXPECT_EQ(platform::poll_mouse(), (MouseState{5, 6, 6}));
    EXPECT_THROW(platform::poll_mouse(), platform::RunEnded);
}

TEST_F(Script, ShotLandsAtItsTimeInsideADelay) {
    fs::path dir = fs::path(testing::TempDir()) / "rediruv_shot";
    fs::create_directories(dir);
    fs::path a = dir / "a.png", b = dir / "b.png", expected = dir / "expected.png";
    fs::remove(a);
    fs::remove(b);
    platform::use_script("wait 100\nshot " + a.string() + "\nwait 100\nshot " + b.string() + "\n");

    platform::poll_mouse();
    platform::screen().set(3, 4, 12);
    platform::Framebuffer at_a = platform::screen();
    delay(150);
    ASSERT_TRUE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
    platform::screen().set(3, 4, 9);  // after the first shot: only in the second
    delay(100);
    ASSERT_TRUE(fs::exists(b));

    ASSERT_TRUE(platform::write_png(at_a, expected.string(), nullptr));
    EXPECT_TRUE(contents(a) == contents(expected));
    ASSERT_TRUE(platform::write_png(platform::screen(), expected.string(), nullptr));
    EXPECT_TRUE(contents(b) == contents(expected));
    fs::remove_all(dir);
}

TEST_F(Script, AnUnwritableShotIsSaidAndThePlayGoesOn) {
    platform::use_script("move 1 1\nshot /nonexistent/x.png\nmove 2 3\n", "s.mouse");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::a_shot_failed());
    const platform::MouseState at = platform::poll_mouse();
    EXPECT_EQ(at.x, 2);  // the line after it played too
    EXPECT_EQ(at.y, 3);
    EXPECT_TRUE(platform::a_shot_failed());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "rediruv: s.mouse:2: cannot write /nonexistent/x.png: No such file or directory\n");
}

}  // namespace
