// SPDX-License-Identifier: MIT
// Speed of the exact colouring (--exact): the slowest graph of each family, every vertex
// handed over in a colour of its own (the weakest first bound the search could give).
#include <benchmark/benchmark.h>

#include <bit>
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

// Every circulant on 24 to 30 vertices: vertices round a ring, each joined to those at the
// distances of one set out of 1 ... n / 2. The hardest family for the search.
std::vector<Grafo> circulantes() {
    std::vector<Grafo> g;
    for (int n = 24; n <= MAXNODOS; n++)
        for (uint32_t distancias = 1; distancias < (1u << (n / 2)); distancias++) {
            Grafo c{nombre("C%d at %x", n, distancias), n, {}};
            for (int v = 0; v < n; v++)
                for (int d = 1; d <= n / 2; d++)
                    if ((distancias >> (d - 1) & 1) != 0 && (d < n - d || v < n / 2))
                        c.aristas.push_back({v, (v + d) % n});
            g.push_back(c);
        }
    return g;
}

// The Kneser graphs of up to 30 vertices: the k-subsets of n, joined when disjoint.
std::vector<Grafo> knesers() {
    std::vector<Grafo> g;
    for (int n = 3; n <= 10; n++)
        for (int k = 1; 2 * k <= n; k++) {
            std::vector<uint32_t> partes;
            for (uint32_t m = 0; m < (1u << n); m++)
                if (std::popcount(m) == k) partes.push_back(m);
            if (partes.size() > static_cast<size_t>(MAXNODOS)) continue;
            Grafo a{nombre("K(%d,%d)", n, k), static_cast<int>(partes.size()), {}};
            for (size_t p = 0; p < partes.size(); p++)
                for (size_t q = p + 1; q < partes.size(); q++)
                    if ((partes[p] & partes[q]) == 0) a.aristas.push_back({static_cast<int>(p), static_cast<int>(q)});
            g.push_back(a);
        }
    return g;
}

// The queen graphs of up to 30 squares: joined when a queen moves from one to the other.
std::vector<Grafo> damas() {
    std::vector<Grafo> g;
    for (int filas = 2; filas * filas <= MAXNODOS; filas++)
        for (int columnas = filas; filas * columnas <= MAXNODOS; columnas++) {
            Grafo a{nombre("queens %dx%d", filas, columnas), filas * columnas, {}};
            for (int p = 0; p < a.n; p++)
                for (int q = p + 1; q < a.n; q++) {
                    const int fp = p / columnas, cp = p % columnas, fq = q / columnas, cq = q % columnas;
                    if (fp == fq || cp == cq || fp - cp == fq - cq || fp + cp == fq + cq) a.aristas.push_back({p, q});
                }
            g.push_back(a);
        }
    return g;
}

// Complements of sparse random graphs: dense, with many colours.
std::vector<Grafo> complementos() {
    std::vector<Grafo> g;
    for (int n = 20; n <= MAXNODOS; n++)
        for (uint32_t p = 2; p <= 25; p++)
            for (uint32_t semilla = 1; semilla <= 10; semilla++) {
                Azar azar{semilla * 104729u + static_cast<uint32_t>(n) * 17u + p};
                std::vector<std::vector<bool>> escasa(static_cast<size_t>(n),
                                                      std::vector<bool>(static_cast<size_t>(n)));
                for (auto [a, b] : aleatorio(azar, n, p)) escasa[static_cast<size_t>(a)][static_cast<size_t>(b)] = true;
                Grafo a{nombre("complement of n=%d p=%u%% seed %u", n, p, semilla), n, {}};
                for (int u = 0; u < n; u++)
                    for (int v = u + 1; v < n; v++)
                        if (!escasa[static_cast<size_t>(u)][static_cast<size_t>(v)]) a.aristas.push_back({u, v});
                g.push_back(a);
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
BENCHMARK_CAPTURE(lento, circulant_24_to_30, circulantes())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(lento, kneser, knesers())->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(lento, queens, damas())->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(lento, complement_of_sparse, complementos())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
