// SPDX-License-Identifier: MIT
// What a script's headless replay can cost, charged action by action and millisecond by millisecond.
#include "platform/harness/replay_cost.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// The main loop's boxes of the buttons that cost when held (x between, y 410 ... 440 exclusive).
struct Box {
    int left, right;
};
constexpr Box kColorea{275, 350}, kRefresh{350, 425}, kInf{425, 500}, kBorrar{50, 125};

constexpr int64_t kBandNs = 4'000;                                    // a poll of the rubber band
constexpr int64_t kClearNs = 13'000;                                  // the work area cleared
constexpr int64_t kBorrarNs = 14'000;                                 // cleared and emptied
constexpr int64_t kPerPressNs = 1'000;                                // what each press may have drawn, redrawn
constexpr int64_t kCreditsNs = 150'000;                               // the credits, cleared and redrawn after
constexpr int64_t kCreditsMs = 3'000;                                 // how long they take
constexpr int64_t kColourNs = 20'000'000;                             // a colouring
constexpr int64_t kExactNs = kExactCost * 1000;                       // and its exact search
constexpr int64_t kMostNs = std::numeric_limits<int64_t>::max() / 2;  // far past any bound

bool held_over(const MouseState& s, Box box) {
    return s.buttons == 1 && s.y > 410 && s.y < 440 && s.x > box.left && s.x < box.right;
}

bool pressed_in_drawing_area(const MouseState& s) {
    return s.buttons == 1 && s.x > 1 && s.x < 639 && s.y > 27 && s.y < 328;
}

}  // namespace

void ReplayCost::charge(int64_t ns) { ns_ = ns > kMostNs - ns_ ? kMostNs : ns_ + ns; }

int64_t ReplayCost::rate() const {
    int64_t ns = presses_ > 0 ? kBandNs : 0;
    const int64_t drawn = presses_ * kPerPressNs;
    if (held_over(state_, kRefresh)) ns += kClearNs + drawn;
    else if (held_over(state_, kBorrar)) ns += kBorrarNs;
    else if (held_over(state_, kInf)) ns += (kCreditsNs + drawn) / kCreditsMs;
    return ns;
}

void ReplayCost::pass_to(int64_t t) {
    auto run_to = [&](int64_t to) {
        const int64_t ms = to - at_, ns = rate();
        if (ms > 0 && ns > 0) charge(ms > kMostNs / ns ? kMostNs : ms * ns);
        at_ = std::max(at_, to);
    };
    if (release_at_ >= 0 && release_at_ <= t) {
        run_to(release_at_);
        become(click_release(state_));
        release_at_ = -1;
    }
    run_to(t);
}

void ReplayCost::become(const MouseState& next) {
    if (next == state_) return;
    const int64_t drawn = presses_ * kPerPressNs;
    if (pressed_in_drawing_area(next)) ++presses_;
    if (held_over(next, kInf) && !held_over(state_, kInf)) charge(kCreditsNs + drawn);
    if (held_over(next, kColorea) && !held_over(state_, kColorea)) {
        ++colourings_;
        charge(kColourNs + drawn + (exact_ ? kExactNs : 0));
    }
    state_ = next;
}

void ReplayCost::make_exact() {
    if (exact_) return;
    exact_ = true;
    charge(colourings_ * kExactNs);  // a few thousand at most: each cost 20 ms before
}

void ReplayCost::add(const ScriptAction& a) {
    using K = ScriptAction::Kind;
    pass_to(a.at);
    if (a.kind == K::Shot) {
        charge(kShotCost * 1000);
        return;
    }
    if (a.kind == K::Click) release_at_ = release_time(a);
    become(mouse_after(a, state_));
}

std::string cost_passed() {
    return "its replay would cost more than " + std::to_string(kMaxReplayCost / 1'000'000) + " s (drawing and shots)";
}

}  // namespace platform
