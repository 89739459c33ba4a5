// SPDX-License-Identifier: MIT
// The iterations of a benchmark that fixes its own count. The test build runs every benchmark
// once, so that none stops running unseen (REDIRUV_BENCH_ONCE); `make bench` runs them in full.
#pragma once
#include <benchmark/benchmark.h>

#ifndef REDIRUV_BENCH_ONCE
#define REDIRUV_BENCH_ONCE 0
#endif

constexpr benchmark::IterationCount runs(benchmark::IterationCount n) { return REDIRUV_BENCH_ONCE ? 1 : n; }
