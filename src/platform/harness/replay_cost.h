// SPDX-License-Identifier: MIT
// What a script's headless replay can cost: an upper bound, counted from its lines alone.
#pragma once
#include <cstdint>
#include <string>

#include "platform/base/mousestate.h"
#include "platform/harness/script.h"

namespace platform {

// The most a script's replay may cost, in microseconds of the development machine: two minutes.
constexpr int64_t kMaxReplayCost = 120'000'000;
constexpr int64_t kShotCost = 7'000;  // what each shot is charged, of it
// What a colouring that ends with the exact search is charged besides, of it: the search that
// uses up its whole node budget on the costliest graph found, 0.53 s alone and some 0.61 s with
// every core busy (bench/README.md), rounded up. A search that costs more a node is measured again.
constexpr int64_t kExactCost = 700'000;

// A headless replay polls once a millisecond, and a poll costs next to nothing unless it makes the
// program draw. What a poll can draw follows from the script's mouse state at that time alone, so
// the script's lines bound it, in microseconds of the development machine (measured, rounded up):
// - each millisecond once the script has pressed in the drawing area: 4 (the edge mode's rubber
//   band, two segments drawn and erased at every poll);
// - each millisecond the left button is held alone over "Refresh": 13 (the work area cleared) and
//   1 for each press in the drawing area so far (a vertex, or half a segment, redrawn); over
//   "Borrar": 14; over "INF": a third of that of "Refresh", and all of it where the hold begins
//   (the credits repeat every 3 s, each time ending in a redraw);
// - each hold that begins over "Colorea": 20,000 and 1 for each press so far (a colouring), and
//   kExactCost more where the run colours exactly (--exact, or an `exact` line anywhere in the script);
// - each shot: kShotCost (a PNG encoded and written whole).
// A press in the drawing area is each change of state to the left button alone down at a point of
// it: every vertex and every segment end needs one of its own.
class ReplayCost {
public:
    // exact: every colouring ends with the exact search (--exact).
    explicit ReplayCost(bool exact = false) : exact_(exact) {}
    // From here on the run colours exactly (an `exact` line), and so did every colouring so far,
    // which is charged the difference now.
    void make_exact();
    // The next action of the script, in order; time first moves on to its own.
    void add(const ScriptAction& action);
    // Script time moves on to t (no earlier than the last action's).
    void pass_to(int64_t t);
    // Microseconds so far.
    int64_t total() const { return ns_ / 1000; }

private:
    void charge(int64_t ns);
    void become(const MouseState& next);
    int64_t rate() const;  // ns per millisecond in the state now
    int64_t at_ = 0;
    MouseState state_;
    int64_t release_at_ = -1;  // a click's release is due then
    int64_t presses_ = 0;
    int64_t colourings_ = 0;
    int64_t ns_ = 0;
    bool exact_;
};

// What a message says of a script past kMaxReplayCost.
std::string cost_passed();

}  // namespace platform
