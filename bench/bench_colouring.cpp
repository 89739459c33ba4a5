// Speed of the colouring engine: the conflict count, a failed annealing attempt (50,001
// restarts) and whole "Colorea" commands on the largest drawings.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "colouring/colouring.h"
#include "graph/graph.h"
#include "platform/runtime.h"

namespace {

using Aristas = std::vector<std::pair<int, int>>;

// Every pair joined with probability percent / 100, from a fixed seed.
Aristas aleatorio(int n, uint32_t percent, uint32_t semilla) {
    Aristas a;
    for (int p = 0; p < n; p++)
        for (int q = p + 1; q < n; q++) {
            semilla = semilla * 1664525u + 1013904223u;
            if ((semilla >> 8) % 100 < percent) a.push_back({p, q});
        }
    return a;
}

void matriz(int n, const Aristas& aristas) {
    elimina();
    nnodos = static_cast<int8_t>(n);
    for (auto [p, q] : aristas) matriz_adyacencia[p][q] = 1;
    noincid = static_cast<int8_t>(aristas.size() < 127 ? aristas.size() : 127);
}

// Vertices on a grid 60 pixels apart, one segment per edge.
void dibujo(int n, const Aristas& aristas) {
    platform::reset_for_tests();
    elimina();
    auto centro = [](int i) { return std::pair<int16_t, int16_t>(40 + 60 * (i % 10) + i / 10, 55 + 90 * (i / 10) + i % 10); };
    for (int i = 0; i < n; i++) {
        push(centro(i).first, centro(i).second, -1);
        nnodos++;
    }
    for (auto [p, q] : aristas) push1(centro(p).first, centro(p).second, centro(q).first, centro(q).second);
    T = 1.0f;
    k = 0.0f;
    azar_sembrado = 0;
}

void BM_Costo(benchmark::State& state) {
    matriz(30, aleatorio(30, 50, 1));
    for (int v = 0; v < 30; v++) vectorp[v] = static_cast<int8_t>(v % 4);
    for (auto _ : state) benchmark::DoNotOptimize(Costo(matriz_adyacencia, vectorp));
}
BENCHMARK(BM_Costo);

// Two colours for a dense graph: every restart is tried.
void BM_SimulatedAnnelingFallido(benchmark::State& state) {
    platform::reset_for_tests();
    matriz(30, aleatorio(30, 50, 2));
    for (auto _ : state) benchmark::DoNotOptimize(SimulatedAnneling(2));
}
BENCHMARK(BM_SimulatedAnnelingFallido)->Unit(benchmark::kMillisecond);

void BM_Colorea(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Aristas aristas = state.range(1) == 100 ? aleatorio(n, 100, 0) : aleatorio(n, static_cast<uint32_t>(state.range(1)), 3);
    for (auto _ : state) {
        state.PauseTiming();
        dibujo(n, aristas);
        state.ResumeTiming();
        activa_DP();
    }
}
BENCHMARK(BM_Colorea)->Args({10, 30})->Args({30, 15})->Args({30, 50})->Args({16, 100})->Args({30, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace
