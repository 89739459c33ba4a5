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

// now_ms and calendar_seconds are declared in runtime.h.

}  // namespace platform
