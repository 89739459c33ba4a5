// Speed of the colouring engine: the conflict count and a failed annealing attempt (50,001
// restarts), each against the plain reading of the matrix cell by cell, and whole "Colorea"
// commands on 30 vertices at every density and on the complete graph on 16.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "colouring/colouring.h"
#include "colouring/grafos.h"
#include "graph/graph.h"
#include "platform/runtime.h"

namespace {

// The plain reading: every cell of the nnodos x nnodos corner, row by row.
int16_t costo_plano(const int8_t* w) {
    int16_t malas = 0;
    for (int y = 0; y < nnodos; y++)
        for (int x = 0; x < nnodos; x++)
            if (y != x && matriz_adyacencia[y][x] == 1 && w[y] == w[x]) malas++;
    return malas;
}

void repara_plano() {
    for (int y = 0; y < nnodos; y++)
        for (int x = 0; x < nnodos; x++)
            if (y != x && matriz_adyacencia[y][x] == 1 && vectorp[y] == vectorp[x]) {
                const int8_t vieja = vectorp[x];
                do {
                    vectorp[x] = static_cast<int8_t>(random(Colores));
                } while (vectorp[x] == vieja);
                return;
            }
}

void al_azar_plano() {
    for (int v = 0; v < nnodos; v++) vectorp[v] = static_cast<int8_t>(random(Colores));
}

// The attempt's steps over the plain reading, with the program's own draws and cooling.
int16_t recocido_plano(int16_t color) {
    Colores = color;
    randomize();
    al_azar_plano();
    int16_t malas = 1, malasant = 0, counter = 0, inc = 1;
    while (malas != 0) {
        malas = costo_plano(vectorp);
        if (malas == 0) copia(vectorexito, vectorp);
        Boltzmann(malasant, malas);
        if (malas != 0) repara_plano();
        malasant = malas;
        if (T <= 0.4) {
            counter++;
            T = 1.0f;
            al_azar_plano();
            if (counter == 5000) {
                barra(inc);
                inc++;
                counter = 0;
            }
            if (k >= 50000) {
                k = 0;
                return 0;
            }
            k = k + 1;
        }
    }
    k = 0;
    return 1;
}

// The state at program start, then the graph straight into the matrix.
void empieza() {
    platform::reset_for_tests();
    elimina();
    T = 1.0f;
    k = 0.0f;
    estado_azar = 0;
    azar_sembrado = 0;
}

void matriz(int n, const Aristas& aristas) {
    empieza();
    grafo(n, aristas);
}

Aristas denso(uint32_t semilla) {
    Azar azar{semilla};
    return aleatorio(azar, 30, 50);
}

void BM_Costo(benchmark::State& state) {
    matriz(30, denso(1));
    for (int v = 0; v < 30; v++) vectorp[v] = static_cast<int8_t>(v % 4);
    for (auto _ : state) benchmark::DoNotOptimize(Costo(matriz_adyacencia, vectorp));
}
BENCHMARK(BM_Costo);

void BM_CostoPlano(benchmark::State& state) {
    matriz(30, denso(1));
    for (int v = 0; v < 30; v++) vectorp[v] = static_cast<int8_t>(v % 4);
    for (auto _ : state) benchmark::DoNotOptimize(costo_plano(vectorp));
}
BENCHMARK(BM_CostoPlano);

// Two colours for a dense graph: every restart is tried. Both readings start from the same seed
// and must end with the same draws.
template <int16_t (*Intento)(int16_t)>
void fallido(benchmark::State& state) {
    matriz(30, denso(2));
    uint32_t final = 0;
    for (auto _ : state) {
        estado_azar = 0;
        azar_sembrado = 0;
        benchmark::DoNotOptimize(Intento(2));
        final = estado_azar;
    }
    state.counters["final_seed_state"] = static_cast<double>(final);
}
void BM_SimulatedAnnelingFallido(benchmark::State& state) { fallido<SimulatedAnneling>(state); }
void BM_SimulatedAnnelingPlano(benchmark::State& state) { fallido<recocido_plano>(state); }
BENCHMARK(BM_SimulatedAnnelingFallido)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulatedAnnelingPlano)->Unit(benchmark::kMillisecond)->Iterations(2);

// A whole "Colorea" on a drawing: density in percent (100: the complete graph).
void BM_Colorea(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Azar azar{3};
    const Aristas aristas = state.range(1) == 100 ? completo(n) : aleatorio(azar, n, static_cast<uint32_t>(state.range(1)));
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
    ->Args({30, 10})->Args({30, 20})->Args({30, 30})->Args({30, 40})->Args({30, 50})->Args({30, 60})
    ->Args({30, 70})->Args({30, 80})->Args({30, 90})->Args({30, 100})->Args({16, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace
