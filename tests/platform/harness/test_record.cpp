// SPDX-License-Identifier: MIT
// Recording a live session and replaying it headlessly: every poll meets the same state at the
// same virtual time, however late the live waits came back, and the run ends at the same point.
#include <csignal>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/fixture.h"
#include "platform/base/clock.h"
#include "platform/dos.h"
#include "platform/harness/input.h"
#include "platform/harness/runtime.h"
#include "platform/harness/script_parser.h"
#include "platform/harness/signals.h"
#include "platform/testing.h"

namespace {

using platform::MouseState;

// A live mouse on a wall clock of its own, which the program's pace moves: each state from its
// wall time on; at `stop` it raises SIGTERM, at `end` the window closes.
class FakeMouse : public platform::MouseSource {
public:
    FakeMouse(std::vector<std::pair<int64_t, MouseState>> states, const int64_t* wall, int64_t stop, int64_t end)
        : states_(std::move(states)), wall_(wall), stop_(stop), end_(end) {}
    std::optional<MouseState> read(int64_t, int64_t) override {
        if (*wall_ >= end_) return std::nullopt;
        if (*wall_ >= stop_) std::raise(SIGTERM);
        MouseState now;
        for (const auto& [at, state] : states_)
            if (at <= *wall_) now = state;
        return now;
    }

private:
    std::vector<std::pair<int64_t, MouseState>> states_;
    const int64_t* wall_;
    int64_t stop_, end_;
};

struct Seen {
    int64_t now;  // virtual
    MouseState state;
    friend bool operator==(const Seen&, const Seen&) = default;
};

struct Polled {
    std::vector<Seen> seen;
    int waits = 0;  // begun before the end
    bool in_wait = false;
};

// Polls like the program does: after a left press it waits 200 ms, after both buttons longer
// than one script wait. A live poll takes `slow` ms of wall time, a live wait `late` ms more
// than asked; a replayed one is never late.
Polled drive(int64_t* wall, int slow = 0, int late = 0) {
    Polled run;
    try {
        for (;;) {
            MouseState s = platform::poll_mouse();
            *wall += 1 + slow;
            run.seen.push_back({platform::virtual_ms(), s});
            if (s.buttons == 1 || s.buttons == 3) {
                ++run.waits;
                run.in_wait = true;
                delay(s.buttons == 1 ? 200 : 3700000);
                run.in_wait = false;
                *wall += (s.buttons == 1 ? 200 : 3700000) + late;
            }
        }
    } catch (const platform::RunEnded&) {
    }
    return run;
}

struct Live {
    const char* how;
    std::vector<std::pair<int64_t, MouseState>> states;
    int slow, late;
    int64_t stop, end;
};

using Record = Rediruv;

TEST_F(Record, ReplayMeetsEveryPollOfTheLiveSession) {
    const std::vector<std::pair<int64_t, MouseState>> hand = {
        {0, {320, 240, 0}},   {5, {321, 240, 0}},   {9, {321, 241, 0}},   {20, {10, 20, 1}}, {215, {10, 20, 0}},
        {230, {639, 479, 0}}, {240, {639, 479, 2}}, {250, {639, 479, 3}}, {260, {0, 0, 0}},  {3700600, {4, 4, 4}},
        {3700700, {4, 5, 0}}, {3700710, {4, 5, 1}}, {3700712, {4, 5, 0}},  // pressed and released within the wait that
                                                                           // the press began
    };
    constexpr int64_t kNever = INT64_MAX;
    const Live cases[] = {
        {"the window closed", hand, 0, 0, kNever, 3700900},
        {"slow polls, late waits", hand, 3, 9, kNever, 3700900},
        {"a release just after the wait", {{0, {10, 20, 1}}, {201, {10, 20, 0}}}, 0, 7, kNever, 600},
        {"stopped in a wait", hand, 2, 5, 3700711, kNever},
        {"stopped at a poll", hand, 1, 0, 300, kNever},
    };
    for (const Live& c : cases) {
        SCOPED_TRACE(c.how);
        reset_all();
        platform::install_stop_signals();
        int64_t wall = 0;
        platform::set_live_source(std::make_unique<FakeMouse>(c.states, &wall, c.stop, c.end));
        platform::start_recording({}, "r.mouse");
        Polled live = drive(&wall, c.slow, c.late);
        const std::string session = platform::recorded_session();
        ASSERT_FALSE(live.seen.empty());

        reset_all();
        platform::use_script(session, "recorded");
        Polled replayed = drive(&wall);
        EXPECT_EQ(replayed.seen, live.seen) << session;
        EXPECT_EQ(replayed.waits, live.waits) << session;
        EXPECT_EQ(replayed.in_wait, live.in_wait) << session;
    }
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
}

// A live session longer than a script may be stops its recording at the poll that would take it
// past the bound, with one line; what was recorded replays poll for poll, and the run goes on.
TEST_F(Record, ARecordingStopsAtAScriptsBound) {
    // Both buttons held: each poll waits past an hour, so a day passes in 24 polls.
    const std::vector<std::pair<int64_t, MouseState>> held_both = {{0, {10, 10, 3}}};
    // Presses in the drawing area, each at a poll of its own (which waits 200 ms after it),
    // then "Refresh" held over all they drew.
    std::vector<std::pair<int64_t, MouseState>> drawn;
    constexpr int kPresses = 5000;
    for (int i = 0; i < kPresses; ++i) drawn.push_back({i * 201, {100 + i % 2, 100, 1}});
    drawn.push_back({kPresses * 201, {380, 425, 1}});
    // "Colorea" pressed 300 times: 6 s of colourings, far more where each is exact.
    std::vector<std::pair<int64_t, MouseState>> coloured;
    for (int i = 0; i < 300; ++i) {
        coloured.push_back({i * 1000, {312, 425, 1}});
        coloured.push_back({i * 1000 + 500, {312, 425, 0}});
    }
    const struct {
        const char* how;
        std::vector<std::pair<int64_t, MouseState>> states;
        int64_t end;
        const char* why;
        bool exact;
    } cases[] = {
        {"a day", held_both, 30 * 3700001, "script time passes a day (86400000 ms)", false},
        {"what its replay costs", drawn, kPresses * 201 + 100000,
         "its replay would cost more than 120 s (drawing and shots)", false},
        {"what its exact colourings cost", coloured, 300100,
         "its replay would cost more than 120 s (drawing and shots)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        reset_all();
        int64_t wall = 0;
        platform::set_live_source(std::make_unique<FakeMouse>(c.states, &wall, INT64_MAX, c.end));
        platform::Options settings;
        settings.exact = c.exact;
        platform::start_recording(settings, "r.mouse");
        testing::internal::CaptureStderr();
        Polled live = drive(&wall);
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string session = platform::recorded_session();
        const size_t at = said.find(" ms: ");
        ASSERT_TRUE(said.starts_with("rediruv: r.mouse: the recording stops at ") && at != std::string::npos) << said;
        EXPECT_EQ(said.substr(at), std::string(" ms: ") + c.why + "; the run goes on unrecorded\n");
        const int64_t stopped = std::stoll(said.substr(41, at - 41));

        reset_all();
        platform::use_script(session, "recorded");
        Polled replayed = drive(&wall);
        std::vector<Seen> before;
        for (const Seen& s : live.seen)
            if (s.now - 1 < stopped) before.push_back(s);
        EXPECT_EQ(replayed.seen, before);
        EXPECT_GT(live.seen.size(), before.size());  // the run went on
    }
}

// A live source that waits for events must not sleep through a change the script beside it
// makes on its own, nor hold up the script's pace: while the script plays, each read is told to
// return by its own time.
TEST_F(Record, TheLiveSourceNeverWaitsWhileTheScriptPlays) {
    struct Told : platform::MouseSource {
        std::vector<std::pair<int64_t, int64_t>>* reads;
        explicit Told(std::vector<std::pair<int64_t, int64_t>>* r) : reads(r) {}
        std::optional<MouseState> read(int64_t t, int64_t next) override {
            reads->push_back({t, next});
            if (reads->size() == 12) return std::nullopt;
            return MouseState{};
        }
    };
    std::vector<std::pair<int64_t, int64_t>> reads;
    platform::set_live_source(std::make_unique<Told>(&reads));
    platform::use_script("wait 5\ndown\nwait 3\nup\n");
    try {
        for (;;) platform::poll_mouse();
    } catch (const platform::RunEnded&) {
    }
    constexpr int64_t kNever = INT64_MAX;
    const std::vector<std::pair<int64_t, int64_t>> expected = {
        {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, kNever}, {11, kNever}};
    EXPECT_EQ(reads, expected);
}

TEST_F(Record, TheRecordingCarriesTheCalendarStartAndTheExactColouring) {
    platform::use_real_clock();
    const int64_t start = platform::calendar_start();
    platform::start_recording({}, "r.mouse");
    EXPECT_EQ(platform::recorded_session(), "# recorded by rediruv\nstart " + std::to_string(start) + "\n");
    // A run with the exact colouring says so, and its replay colours the same way.
    platform::Options exact_run;
    exact_run.exact = true;
    platform::start_recording(exact_run, "r.mouse");
    const std::string exact = platform::recorded_session();
    EXPECT_EQ(exact, "# recorded by rediruv\nstart " + std::to_string(start) + "\nexact\n");
    EXPECT_TRUE(platform::parse_script(exact, "recorded").options.exact);

    platform::use_virtual_clock();
    platform::use_script("start 1000000123\nwait 5000\n");
    EXPECT_EQ(platform::calendar_seconds(), 1000000123);
    delay(4999);
    EXPECT_EQ(platform::calendar_seconds(), 1000000127);

    platform::use_virtual_clock();
    platform::use_script("wait 5\n");  // without a start: the fixed moment
    EXPECT_EQ(platform::calendar_seconds(), platform::kVirtualStartSeconds);
    platform::use_real_clock();
    platform::use_script("wait 5\n");  // in the window too, as headless
    EXPECT_EQ(platform::calendar_seconds(), platform::kVirtualStartSeconds);
}

}  // namespace
