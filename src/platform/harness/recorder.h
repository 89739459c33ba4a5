// SPDX-License-Identifier: MIT
// The recording of a session as a script.
#pragma once
#include <cstdint>
#include <string>

#include "platform/base/mousestate.h"
#include "platform/harness/options.h"
#include "platform/harness/replay_cost.h"

namespace platform {

// Writes what the polls see as a session script, each change stamped with the virtual time of
// the poll that saw it (the run's account, see clock.h). A headless replay meets that poll at
// the same virtual time and finds the same state there; as the program does the same with the
// same states, every later poll falls at the same virtual time too, so the replay cannot drift
// from the live run however late the live waits came back. The script stays within what the
// reader takes (its time, its size, its replay's cost): a poll that would take it past stops the
// recording, which keeps the session up to the poll before.
class Recorder {
public:
    // settings: the run's, of which the recording says those a script may give (--exact), and
    // which its cost counts (an exact colouring is charged the exact search).
    explicit Recorder(const Options& settings) : cost_(settings.exact), settings_(settings) {}
    // A poll at virtual time t (from the first poll) saw state. True when the recording stops at
    // this poll; stopped() then says which bound it reached.
    bool observe(int64_t t, const MouseState& state);
    // The run ended inside the wait that began at virtual time t.
    void end_in_wait(int64_t t);
    // The script: the settings' lines (the calendar start, `exact` if so), the changes, and the end (an `end` line in
    // the wait, or a closing wait so the replay ends at the first poll after the last one seen).
    std::string text(int64_t calendar_start) const;
    // Why the recording stopped short of the session, or empty.
    const std::string& stopped() const { return stopped_; }

private:
    void wait_until(std::string* out, int64_t t, int64_t* from) const;
    std::string lines_;
    ReplayCost cost_;  // of lines_
    MouseState last_;
    int64_t written_ = 0;
    int64_t seen_ = -1;
    int64_t ended_in_wait_ = -1;
    std::string stopped_;
    Options settings_;
};

}  // namespace platform
