// Recording a live session and replaying it headlessly: the same states at the same poll times.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/fixture.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/input.h"
#include "platform/runtime.h"

namespace {

using platform::MouseState;

// A live mouse that takes each state at its time and ends at `end`.
class FakeMouse : public platform::MouseSource {
public:
    FakeMouse(std::vector<std::pair<int64_t, MouseState>> states, int64_t end)
        : states_(std::move(states)), end_(end) {}
    std::optional<MouseState> read(int64_t t) override {
        if (t >= end_) return std::nullopt;
        return current(t);
    }
    MouseState current(int64_t t) override {
        MouseState now;
        for (const auto& [at, state] : states_)
            if (at <= t) now = state;
        return now;
    }

private:
    std::vector<std::pair<int64_t, MouseState>> states_;
    int64_t end_;
};

struct Seen {
    int64_t now;
    MouseState state;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Polls like the program does: after a left press it pauses, after both buttons a long while.
// A live pause may take longer than asked (overrun ms more), a replayed one never does.
std::vector<Seen> drive(int overrun = 0) {
    std::vector<Seen> seen;
    try {
        for (;;) {
            MouseState s = platform::poll_mouse();
            seen.push_back({platform::now_ms(), s});
            if (s.buttons == 1) {
                delay(200);
                platform::advance_virtual(overrun);
            }
            if (s.buttons == 3) delay(3700000);  // longer than one script wait
        }
    } catch (const platform::RunEnded&) {
    }
    return seen;
}

using Record = Rediruv;

TEST_F(Record, ReplayReproducesTheLiveSession) {
    std::vector<std::pair<int64_t, MouseState>> live = {
        {0, {320, 240, 0}},  {5, {321, 240, 0}},   {9, {321, 241, 0}},  {20, {10, 20, 1}},
        {400, {10, 20, 0}},  {410, {639, 479, 0}}, {420, {639, 479, 2}}, {430, {639, 479, 3}},
        {431, {0, 0, 0}},    {3700500, {4, 4, 4}}, {3700600, {4, 5, 0}},
    };
    platform::set_live_source(std::make_unique<FakeMouse>(live, 3700700));
    platform::start_recording();
    std::vector<Seen> recorded = drive();
    std::string session = platform::recorded_session();
    ASSERT_FALSE(recorded.empty());
    ASSERT_EQ(recorded.back().state, (MouseState{4, 5, 0}));  // the whole live session went by

    platform::reset_for_tests();
    platform::use_script(session, "recorded");
    std::vector<Seen> replayed = drive();
    EXPECT_EQ(replayed, recorded) << session;
}

// The states the polls saw, each once, in order: what the program acted on.
std::vector<MouseState> changes(const std::vector<Seen>& seen) {
    std::vector<MouseState> out;
    for (const Seen& s : seen)
        if (out.empty() || !(out.back() == s.state)) out.push_back(s.state);
    return out;
}

TEST_F(Record, AClickDuringAnOverrunWaitIsReplayedAsTheProgramSawIt) {
    // The press starts a 200 ms pause that really takes 230; the release comes inside it.
    std::vector<std::pair<int64_t, MouseState>> live = {
        {0, {100, 100, 0}}, {20, {100, 100, 1}}, {80, {100, 100, 0}}, {300, {200, 150, 0}},
    };
    platform::set_live_source(std::make_unique<FakeMouse>(live, 600));
    platform::start_recording();
    std::vector<Seen> recorded = drive(30);
    std::string session = platform::recorded_session();

    platform::reset_for_tests();
    platform::use_script(session, "recorded");
    std::vector<Seen> replayed = drive();
    EXPECT_EQ(changes(replayed), changes(recorded)) << session;
}

}  // namespace
