// The run's clock: real (steady time for intervals, system time for the calendar) or virtual.
#include "platform/clock.h"

#include <chrono>
#include <ctime>

#include "platform/dos.h"

namespace platform {

namespace {

bool virtual_time = true;
int64_t virtual_ms = 0;
std::chrono::steady_clock::time_point real_start = std::chrono::steady_clock::now();

}  // namespace

void use_virtual_clock() {
    virtual_time = true;
    // Each call starts from 0 again, dropping whatever was advanced before.
    virtual_ms = 0;
}

void use_real_clock() {
    virtual_time = false;
    real_start = std::chrono::steady_clock::now();
}

bool clock_is_virtual() { return virtual_time; }

void advance_virtual(int64_t ms) {
    if (virtual_time) virtual_ms += ms;
}

int64_t now_ms() {
    if (virtual_time) return virtual_ms;
    auto elapsed = std::chrono::steady_clock::now() - real_start;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

int64_t calendar_seconds() {
    // Rounds down to whole seconds: 2500 ms puts the calendar 2 seconds past the fixed start.
    if (virtual_time) return kVirtualStartSeconds + virtual_ms / 1000;
    // Read afresh from the system on each call, so it follows a changed system time, while now_ms
    // counts on the steady clock and does not.
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace platform

int64_t calendar_time() { return platform::calendar_seconds(); }
