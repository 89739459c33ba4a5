// SPDX-License-Identifier: MIT
// The live sources a mouse poll reads: the window, a test's fake.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/base/mousestate.h"

namespace platform {

// A live source of mouse states: the window, a test's fake.
class MouseSource {
public:
    virtual ~MouseSource() = default;
    // The state at t, the run's account in ms since its first poll; nullopt once the source has
    // ended (the window closed). A source that waits for events returns
    // by script time `next`: the poll's own time t while a script plays beside it, which changes
    // the state without an event and paces the polls itself.
    virtual std::optional<MouseState> read(int64_t t, int64_t next) = 0;
};

}  // namespace platform
