// SPDX-License-Identifier: MIT
// The run's clock: real (steady time for intervals, system time for the calendar) or virtual.
#include "platform/base/clock.h"

#include <chrono>
#include <ctime>

namespace platform {

namespace {

bool virtual_time = true;
int64_t account = 0;
int64_t start_seconds = kVirtualStartSeconds;
std::chrono::steady_clock::time_point real_start = std::chrono::steady_clock::now();

}  // namespace

void use_virtual_clock() {
    virtual_time = true;
    account = 0;
    start_seconds = kVirtualStartSeconds;
}

void use_real_clock() {
    virtual_time = false;
    account = 0;
    start_seconds = static_cast<int64_t>(std::time(nullptr));
    real_start = std::chrono::steady_clock::now();
}

bool clock_is_virtual() { return virtual_time; }

// Both use_virtual_clock and use_real_clock overwrite this moment, so a call made before either of
// them is lost.
void set_calendar_start(int64_t seconds) { start_seconds = seconds; }

int64_t calendar_start() { return start_seconds; }

// Counts under the real clock as well, since calendar_seconds reads the account in both modes.
void advance_virtual(int64_t ms) { account += ms; }

int64_t virtual_ms() { return account; }

int64_t now_ms() {
    if (virtual_time) return account;
    auto elapsed = std::chrono::steady_clock::now() - real_start;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

// Whole seconds only: an account of 1999 ms adds 1, and 2000 ms adds 2. Wall time that passes
// without advance_virtual leaves the result unchanged.
int64_t calendar_seconds() { return start_seconds + account / 1000; }

}  // namespace platform
