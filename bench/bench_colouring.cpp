// SPDX-License-Identifier: MIT
// Speed of the colouring engine: a failed annealing attempt (50,001 restarts) against the same
// attempt reading the matrix cell by cell, and whole "Colorea" commands on 30 vertices at every
// density and on the complete graph on 16.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "colouring/colouring.h"
#include "colouring/grafos.h"
#include "colouring/plano.h"
#include "graph/graph.h"
#include "platform/harness/runtime.h"
#include "platform/harness/testing.h"

namespace {

// The state at program start.
void empieza() {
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
template <int16_t (*Intento)(int16_t)>
void fallido(benchmark::State& state) {
    empieza();
    Azar azar{2};
    grafo(30, aleatorio(azar, 30, 50));
    const int16_t colores = static_cast<int16_t>(state.range(0));
    uint32_t final = 0;
    int16_t exito = 0;
    for (auto _ : state) {
        estado_azar = 0;
        azar_sembrado = 0;
        exito = Intento(colores);
        final = estado_azar;
    }
    state.counters["final_seed_state"] = static_cast<double>(final);
    if (exito) state.SkipWithError("the attempt succeeded");
}
void BM_SimulatedAnnelingFallido(benchmark::State& state) { fallido<SimulatedAnneling>(state); }
void BM_SimulatedAnnelingPlano(benchmark::State& state) { fallido<recocido_plano>(state); }
BENCHMARK(BM_SimulatedAnnelingFallido)->Arg(2)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulatedAnnelingPlano)->Arg(2)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(2);

// A whole "Colorea" on a drawing: density in percent (100: the complete graph).
void BM_Colorea(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Azar azar{3};
    const Aristas aristas =
        state.range(1) == 100 ? completo(n) : aleatorio(azar, n, static_cast<uint32_t>(state.range(1)));
    state.counters["segments"] = static_cast<double>(aristas.size());
    for (auto _ : state) {
        state.PauseTiming();
        empieza();
        dibujo(n, aristas);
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
