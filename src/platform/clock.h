// The clock a run uses: real time, or virtual time that only moves when told to.
#pragma once
#include <cstdint>

namespace platform {

// The calendar moment the virtual clock starts at: 2026-01-01 00:00:00 UTC.
constexpr int64_t kVirtualStartSeconds = 1767225600;

// Virtual time from 0 ms at kVirtualStartSeconds; it never sleeps.
void use_virtual_clock();
// Real time, with the run starting now.
void use_real_clock();
bool clock_is_virtual();

// Moves the virtual clock on by ms; the real clock ignores it.
void advance_virtual(int64_t ms);

// Milliseconds since the run started, on the clock in use.
int64_t now_ms();

// Calendar time in whole seconds since 1970 on the clock in use (the virtual clock starts at a
// fixed moment), for seeding the random generator.
int64_t calendar_seconds();

}  // namespace platform
