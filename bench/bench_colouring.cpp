// SPDX-License-Identifier: MIT
// Speed of the colouring engine: a failed annealing attempt (50,001 restarts) against the same
// attempt reading the matrix cell by cell, and whole "Colorea" commands on 30 vertices at every
// density and on the complete graph on 16.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "colouring/colouring.h"
#include "common/cell_by_cell.h"
#include "common/graphs.h"
#include "graph/graph.h"
#include "platform/harness/runtime.h"
#include "platform/testing.h"
#include "runs.h"

namespace {

// The state at program start.
void start_state() {
    platform::reset_for_tests();
    elimina();
    T = 1.0f;
    k = 0.0f;
    estado_azar = 0;
    azar_sembrado = 0;
}

// A dense graph and too few colours, 2 or as many as the descent fails at: every restart is
// tried. Both readings start from the same seed and show the generator's state they end with,
// the same when their draws were the same.
template <int16_t (*Attempt)(int16_t)>
void failed_attempt(benchmark::State& state) {
    start_state();
    Lcg rng{2};
    derived_graph(30, random_edges(rng, 30, 50));
    const int16_t colours = static_cast<int16_t>(state.range(0));
    uint32_t final = 0;
    int16_t succeeded = 0;
    for (auto _ : state) {
        estado_azar = 0;
        azar_sembrado = 0;
        succeeded = Attempt(colours);
        final = estado_azar;
    }
    state.counters["final_seed_state"] = static_cast<double>(final);
    if (succeeded) state.SkipWithError("the attempt succeeded");
}
void BM_SimulatedAnnelingFailed(benchmark::State& state) { failed_attempt<SimulatedAnneling>(state); }
void BM_SimulatedAnnelingByCell(benchmark::State& state) { failed_attempt<annealing_by_cell>(state); }
BENCHMARK(BM_SimulatedAnnelingFailed)->Arg(2)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulatedAnnelingByCell)->Arg(2)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(runs(2));

// A whole "Colorea" on a drawing: density in percent (100: the complete graph).
void BM_Colorea(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Lcg rng{3};
    const EdgeList edges =
        state.range(1) == 100 ? complete_graph(n) : random_edges(rng, n, static_cast<uint32_t>(state.range(1)));
    state.counters["segments"] = static_cast<double>(edges.size());
    for (auto _ : state) {
        state.PauseTiming();
        start_state();
        drawing(n, edges);
        state.ResumeTiming();
        activa_DP();
    }
    state.counters["colours"] = Colores;
}
BENCHMARK(BM_Colorea)
    ->Args({30, 10})
    ->Args({30, 20})
    ->Args({30, 30})
    ->Args({30, 40})
    ->Args({30, 50})
    ->Args({30, 60})
    ->Args({30, 70})
    ->Args({30, 80})
    ->Args({30, 90})
    ->Args({30, 100})
    ->Args({16, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace
