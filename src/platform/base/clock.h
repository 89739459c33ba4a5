// SPDX-License-Identifier: MIT
// The clock a run uses: real time, or virtual time that only moves when told to.
#pragma once
#include <cstdint>

namespace platform {

// The calendar moment the virtual clock starts at: 2026-01-01 00:00:00 UTC.
constexpr int64_t kVirtualStartSeconds = 1767225600;

// Every run keeps a virtual account of its time: 1 ms per mouse poll and the full length of
// every delay, whatever the wall clock did meanwhile. Headless, the account is the clock; in the
// window it is what a script plays on, what a recording is stamped in and what the calendar
// reads, so that a headless replay, whose clock moves exactly so, meets every poll at the same
// moment with the same seed.

// Virtual time from 0 ms at kVirtualStartSeconds; it never sleeps.
void use_virtual_clock();
// Real time, with the run starting now, on the calendar too.
void use_real_clock();
bool clock_is_virtual();
// The calendar moment the run starts at, in seconds since 1970 (a replayed recording's own).
void set_calendar_start(int64_t seconds);
int64_t calendar_start();

// Moves the account (and so the virtual clock) on by ms.
void advance_virtual(int64_t ms);
// The account: ms of virtual time since the run started.
int64_t virtual_ms();

// Milliseconds since the run started, on the clock in use.
int64_t now_ms();

// The calendar in whole seconds since 1970: the start moment plus the account, for seeding the
// random generator.
int64_t calendar_seconds();

}  // namespace platform
