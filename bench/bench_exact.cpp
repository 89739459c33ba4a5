// SPDX-License-Identifier: MIT
// Speed of the exact colouring (--exact): the slowest graph of each family, every vertex
// handed over in a colour of its own (the weakest first bound the search could give).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "colouring/colouring.h"
#include "colouring/grafos.h"
#include "graph/graph.h"

namespace {

struct Grafo {
    std::string nombre;
    int n;
    Aristas aristas;
};

// A name from a printf format.
template <typename... A>
std::string nombre(const char* formato, A... a) {
    char texto[64];
    std::snprintf(texto, sizeof texto, formato, a...);
    return texto;
}

std::vector<Grafo> aleatorios() {
    std::vector<Grafo> g;
    for (int n = 1; n <= MAXNODOS; n++)
        for (uint32_t p = 0; p <= 100; p += 5)
            for (uint32_t semilla = 1; semilla <= 10; semilla++) {
                Azar azar{semilla * 7919u + static_cast<uint32_t>(n) * 31u + p};
                g.push_back({nombre("n=%d p=%u%% seed %u", n, p, semilla), n, aleatorio(azar, n, p)});
            }
    return g;
}

std::vector<Grafo> completos() {
    std::vector<Grafo> g;
    for (int n = 1; n <= MAXNODOS; n++) g.push_back({nombre("K%d", n), n, completo(n)});
    return g;
}

// The parts given by part[v], vertices of different parts joined.
Grafo multipartito(const std::string& nombre, const std::vector<int>& parte) {
    Grafo a{nombre, static_cast<int>(parte.size()), {}};
    for (int u = 0; u < a.n; u++)
        for (int v = u + 1; v < a.n; v++)
            if (parte[static_cast<size_t>(u)] != parte[static_cast<size_t>(v)]) a.aristas.push_back({u, v});
    return a;
}

std::vector<Grafo> multipartitos() {
    std::vector<Grafo> g;
    // Equal parts, vertices of one part together and dealt round the parts.
    for (int partes = 2; partes <= 15; partes++)
        for (int tam = 1; partes * tam <= MAXNODOS; tam++) {
            std::vector<int> juntas, repartidas;
            for (int v = 0; v < partes * tam; v++) {
                juntas.push_back(v / tam);
                repartidas.push_back(v % partes);
            }
            g.push_back(multipartito(nombre("K%dx%d", partes, tam), juntas));
            g.push_back(multipartito(nombre("K%dx%d dealt", partes, tam), repartidas));
        }
    // Random parts of 30 vertices in random order.
    for (uint32_t semilla = 1; semilla <= 200; semilla++) {
        Azar azar{semilla};
        const int partes = 2 + static_cast<int>(azar(14));
        std::vector<int> parte;
        for (int v = 0; v < MAXNODOS; v++) parte.push_back(static_cast<int>(azar(static_cast<uint32_t>(partes))));
        g.push_back(multipartito(nombre("%d random parts, seed %u", partes, semilla), parte));
    }
    return g;
}

std::vector<Grafo> mycielskis() {
    Grafo m{"M2", 2, {{0, 1}}};
    std::vector<Grafo> g;
    for (int i = 3; i <= 5; i++) {
        m = {"", 2 * m.n + 1, mycielski(m.n, m.aristas)};
        m.nombre = nombre("M%d (%d vertices)", i, m.n);
        g.push_back(m);
    }
    return g;
}

// The chromatic number of g, found from the colouring that gives each vertex its own colour.
int16_t resuelve(const Grafo& g) {
    std::memset(matriz_adyacencia, 0, sizeof matriz_adyacencia);
    grafo(g.n, g.aristas);
    int16_t ver[MAXNODOS];
    for (int v = 0; v < MAXNODOS; v++) ver[v] = static_cast<int16_t>(v + 1);
    return Cromatico(ver);
}

// Each iteration solves the whole family and reports the time of its slowest graph.
void lento(benchmark::State& state, const std::vector<Grafo>& familia) {
    std::string peor;
    int16_t chi = 0;
    int32_t nodos = 0;
    int sin_prueba = 0;  // graphs cut off by the node budget
    for (auto _ : state) {
        sin_prueba = 0;
        double maximo = 0;
        for (const Grafo& g : familia) {
            const auto t0 = std::chrono::steady_clock::now();
            const int16_t c = resuelve(g);
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            sin_prueba += cromatico_cierto == 0;
            if (s > maximo) maximo = s, peor = g.nombre, chi = c, nodos = nodos_exacto;
        }
        state.SetIterationTime(maximo);
    }
    state.counters["nodes"] = nodos;
    state.SetLabel(nombre("slowest of %zu: %s, chromatic %d%s", familia.size(), peor.c_str(), chi,
                          sin_prueba ? ", some cut off" : ""));
}

BENCHMARK_CAPTURE(lento, random_1_to_30_every_density, aleatorios())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(lento, complete, completos())->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(lento, complete_multipartite, multipartitos())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(lento, mycielski, mycielskis())->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
