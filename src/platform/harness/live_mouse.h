// SPDX-License-Identifier: MIT
// The live mouse of the window, as a poll reads it.
#pragma once
#include "platform/harness/mousesource.h"

namespace platform {

// The live mouse of the window.
class LiveMouse : public MouseSource {
public:
    std::optional<MouseState> read(int64_t t, int64_t next) override;

private:
    int idle_wait_ = 1;  // ms the next poll may wait for an event
    MouseState last_;    // what the last poll saw
};

}  // namespace platform
