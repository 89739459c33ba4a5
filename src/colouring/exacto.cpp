// SPDX-License-Identifier: MIT
// The exact colouring of --exact: a DSATUR branch and bound (Brelaz's saturation order) over
// bit rows of the derived graph, cut off after a fixed number of nodes so that a run never
// depends on the clock. DSATUR's greedy colouring is its first upper bound. Each bound is tried
// as "k colours?", k one below the best colouring so far, with a largest clique fixed, and where
// the first thousand nodes of branching do not settle it, a tabu search (a fixed count of moves,
// its own generator) looks for a colouring in k first. Below, the largest clique and the largest
// independent set (no colour holds more, so n vertices need n / alfa colours). In the search,
// the room each colour has left, and with a dozen vertices left a lean search that settles
// whether they can be coloured at all: both cut only branches with no colouring in them.
#include <bit>
#include <cstdio>
#include <cstring>

#include "colouring/colouring.h"
#include "graph/graph.h"
#include "platform/graphics.h"
#include "platform/trace.h"

int16_t exacto;
int32_t limite_nodos = LIMITE_NODOS;
int16_t cromatico;
int16_t cromatico_cierto;
int32_t nodos_exacto;
int16_t n_cromatico = -1;
uint32_t filas_cromatico[MAXNODOS];
int8_t clique_cromatico[MAXNODOS];
int16_t tam_clique;
int16_t alfa;
int8_t independiente_cromatico[MAXNODOS];
int16_t tam_independiente;
int16_t sitio_cromatico[MAXNODOS][2];

static int16_t n;                                        // vertices of the graph searched
static uint32_t vecinos[MAXNODOS];                       // bit u of row v: u and v are joined
static uint32_t ajenos[MAXNODOS];                        // bit u of row v: u and v are not joined
static uint32_t libres;                                  // vertices of the part searched not coloured yet
static int8_t color_de[MAXNODOS];                        // colour 1 ... of each vertex, 0 uncoloured
static uint32_t clase[MAXNODOS + 1];                     // vertices of the part searched holding colour c
static int8_t vecinos_de_color[MAXNODOS][MAXNODOS + 1];  // neighbours of v holding colour c
static int8_t saturacion[MAXNODOS];                      // distinct colours among v's neighbours
static int8_t cerca_libres[MAXNODOS];                    // uncoloured neighbours of v in the part searched
static int8_t mejor[MAXNODOS];                           // best colouring found
static int16_t cota;                                     // its number of colours
static int16_t permitidos;                               // colours the running search may use
static int16_t hallada;                                  // 1 once the running search coloured its part
static int16_t agotado;                                  // 1 once the node count reached tope
static int32_t tope;                                     // the node count the running search stops at
constexpr int16_t ULTIMOS = 12;                          // uncoloured vertices a branch settles at once

// The size of the largest set in parte with no two members joined in ady: the branch on a
// vertex v of fewest neighbours left, for some largest set holds v or one of them, cut off where
// the cliques that cover what is left cannot take the set past the largest one found.
static int16_t independiente_en(const uint32_t ady[], uint32_t parte, int16_t tam, int16_t mayor)
{
    if (parte == 0) return tam > mayor ? tam : mayor;
    int16_t cubiertas = 0;
    for (uint32_t resto = parte; resto != 0; cubiertas++) {
        uint32_t dentro = resto & (~resto + 1), candidatos = resto & ady[std::countr_zero(resto)];
        while (candidatos != 0) {
            const uint32_t u = candidatos & (~candidatos + 1);
            dentro |= u;
            candidatos &= ady[std::countr_zero(u)];
        }
        resto &= ~dentro;
    }
    if (tam + cubiertas <= mayor) return mayor;
    int16_t v = -1, menos = MAXNODOS + 1;
    for (uint32_t r = parte; r != 0; r &= r - 1) {
        const int16_t u = static_cast<int16_t>(std::countr_zero(r));
        const int16_t g = static_cast<int16_t>(std::popcount(ady[u] & parte));
        if (g < menos) menos = g, v = u;
    }
    // Each branch leaves out the vertices of the branches before it: those sets were counted.
    // v alone or with one neighbour: some largest set holds v.
    const uint32_t ramas = menos <= 1 ? 1u << v : (ady[v] | 1u << v) & parte;
    for (uint32_t r = ramas; r != 0; r &= r - 1) {
        const int16_t u = static_cast<int16_t>(std::countr_zero(r));
        mayor = independiente_en(ady, parte & ~ady[u] & ~(1u << u), static_cast<int16_t>(tam + 1), mayor);
        parte &= ~(1u << u);
    }
    return mayor;
}

// A largest set of parte with no two members joined in ady, its vertices lowest first: a vertex
// is taken where a set of the largest size still goes through it. Returns its size. Over ajenos,
// a largest clique.
static int16_t conjunto_mayor(const uint32_t ady[], uint32_t parte, int8_t miembros[])
{
    const int16_t mayor = independiente_en(ady, parte, 0, 0);
    int16_t tam = 0;
    for (uint32_t candidatos = parte; candidatos != 0;) {
        const int16_t v = static_cast<int16_t>(std::countr_zero(candidatos));
        candidatos &= ~(1u << v);
        if (tam + 1 + independiente_en(ady, candidatos & ~ady[v] & ~(1u << v), 0, 0) == mayor) {
            miembros[tam++] = static_cast<int8_t>(v);
            candidatos &= ~ady[v];
        }
    }
    return mayor;
}

// Gives v colour c and counts it in the saturation of v's uncoloured neighbours.
static void pinta(int16_t v, int16_t c)
{
    color_de[v] = static_cast<int8_t>(c);
    clase[c] |= 1u << v;
    libres &= ~(1u << v);
    for (uint32_t r = vecinos[v] & libres; r != 0; r &= r - 1) {
        const int u = std::countr_zero(r);
        if (vecinos_de_color[u][c]++ == 0) saturacion[u]++;
        cerca_libres[u]--;
    }
}

// Undoes pinta(v, c).
static void despinta(int16_t v, int16_t c)
{
    for (uint32_t r = vecinos[v] & libres; r != 0; r &= r - 1) {
        const int u = std::countr_zero(r);
        if (--vecinos_de_color[u][c] == 0) saturacion[u]--;
        cerca_libres[u]++;
    }
    libres |= 1u << v;
    clase[c] &= ~(1u << v);
    color_de[v] = 0;
}

// The most vertices colour c can still take: a largest independent set of the uncoloured ones
// that none of its holders is joined to (c above the colours taken: of all the uncoloured ones).
static int8_t cupo_de(int16_t c)
{
    uint32_t vetados = 0;
    for (uint32_t r = clase[c]; r != 0; r &= r - 1) vetados |= vecinos[std::countr_zero(r)];
    return static_cast<int8_t>(independiente_en(vecinos, libres & ~vetados, 0, 0));
}

// 1 when the vertices of resto can take colours among disponibles[v] (bit c: colour c may go to
// v), a colour above usados only as the next number: a lean search for the last few vertices of
// a branch, with no rooms to keep, each step a node of the budget.
static int16_t completa(uint32_t resto, uint32_t disponibles[], int16_t usados)
{
    if (resto == 0) return 1;
    // The node that would pass the budget is not visited, nor counted.
    if (nodos_exacto >= tope) {
        agotado = 1;
        return 0;
    }
    nodos_exacto++;
    const uint32_t hasta = (4u << usados) - 1;  // colours 1 ... usados + 1
    int16_t v = -1, menos = MAXNODOS + 1;
    for (uint32_t r = resto; r != 0; r &= r - 1) {
        const int16_t u = static_cast<int16_t>(std::countr_zero(r));
        const int16_t g = static_cast<int16_t>(std::popcount(disponibles[u] & hasta));
        if (g < menos) menos = g, v = u;
    }
    resto &= ~(1u << v);
    for (uint32_t r = disponibles[v] & hasta; r != 0; r &= r - 1) {
        const int16_t c = static_cast<int16_t>(std::countr_zero(r));
        uint32_t antes[MAXNODOS];
        for (uint32_t w = vecinos[v] & resto; w != 0; w &= w - 1) {
            const int x = std::countr_zero(w);
            antes[x] = disponibles[x];
            disponibles[x] &= ~(1u << c);
        }
        const int16_t cabe = completa(resto, disponibles, c > usados ? c : usados);
        for (uint32_t w = vecinos[v] & resto; w != 0; w &= w - 1) {
            const int x = std::countr_zero(w);
            disponibles[x] = antes[x];
        }
        if (cabe || agotado) return cabe;
    }
    return 0;
}

// The room of each colour, kept between nodes as bounds: techo[c] above it and suelo[c] below,
// c = 1 ... usados the colours taken, 0 each colour not taken yet. A vertex leaving the
// candidates of a colour takes at most one off its room, so most rooms need no new count.
struct Cupos {
    int8_t techo[MAXNODOS + 1];
    int8_t suelo[MAXNODOS + 1];
};

// 0 when the colours cannot take the uncoloured vertices between them. Rooms are counted again
// only while their bounds leave that open, and what is counted is kept in cupos.
static int16_t caben(int16_t usados, Cupos& cupos)
{
    const int16_t faltan = static_cast<int16_t>(std::popcount(libres));
    const int16_t nuevos = static_cast<int16_t>(permitidos - usados);
    int16_t alto = static_cast<int16_t>(nuevos * cupos.techo[0]), bajo = static_cast<int16_t>(nuevos * cupos.suelo[0]);
    for (int16_t c = 1; c <= usados; c++) {
        alto = static_cast<int16_t>(alto + cupos.techo[c]);
        bajo = static_cast<int16_t>(bajo + cupos.suelo[c]);
    }
    for (int16_t c = 0; c <= usados && bajo < faltan && alto >= faltan; c++) {
        if (cupos.techo[c] == cupos.suelo[c] || (c == 0 && nuevos == 0)) continue;
        const int16_t veces = c == 0 ? nuevos : 1;
        const int8_t cupo = c == 0 ? static_cast<int8_t>(independiente_en(vecinos, libres, 0, 0)) : cupo_de(c);
        alto = static_cast<int16_t>(alto - veces * (cupos.techo[c] - cupo));
        bajo = static_cast<int16_t>(bajo + veces * (cupo - cupos.suelo[c]));
        cupos.techo[c] = cupos.suelo[c] = cupo;
    }
    return alto >= faltan;
}

// Tries every way of colouring the rest of the part with colours 1 ... permitidos, colours
// 1 ... usados taken so far and cupos the room each has left. A new colour is always the next
// number, so no renaming of a colouring is tried twice. Stops at the first complete one, leaving
// it in color_de. Where the rooms cannot take the vertices left, or the lean search finds that
// they cannot be coloured, no colouring lies below: the branch ends there.
static void ramifica(int16_t usados, Cupos& cupos)
{
    if (libres == 0) {
        hallada = 1;
        return;
    }
    if (nodos_exacto >= tope) {
        agotado = 1;
        return;
    }
    nodos_exacto++;
    if (!caben(usados, cupos)) return;
    // With few vertices left, whether they can be coloured at all is quicker to find out than
    // the branches below are to walk through.
    if (std::popcount(libres) <= ULTIMOS) {
        uint32_t disponibles[MAXNODOS];
        for (uint32_t r = libres; r != 0; r &= r - 1) {
            const int u = std::countr_zero(r);
            disponibles[u] = 0;
            for (int16_t c = 1; c <= permitidos; c++)
                if (vecinos_de_color[u][c] == 0) disponibles[u] |= 1u << c;
        }
        if (!completa(libres, disponibles, usados)) return;
    }
    // The most saturated vertex, ties to the most uncoloured neighbours, then the lowest index.
    int16_t v = -1, sat = -1, grado_libre = -1;
    for (uint32_t r = libres; r != 0; r &= r - 1) {
        const int16_t u = static_cast<int16_t>(std::countr_zero(r));
        const int16_t g = cerca_libres[u];
        if (saturacion[u] > sat || (saturacion[u] == sat && g > grado_libre)) {
            v = u;
            sat = saturacion[u];
            grado_libre = g;
        }
    }
    for (int16_t c = 1; c <= usados + 1 && c <= permitidos; c++) {
        if (vecinos_de_color[v][c] != 0) continue;
        pinta(v, c);
        // v leaves the candidates of every colour it could take, and c's own shrink to those
        // not joined to v: counted now.
        const int16_t ahora = c > usados ? c : usados;
        Cupos siguen = cupos;
        for (int16_t d = 0; d <= usados; d++)
            if (d == 0 || vecinos_de_color[v][d] == 0)
                siguen.suelo[d] = static_cast<int8_t>(siguen.suelo[d] > 0 ? siguen.suelo[d] - 1 : 0);
        siguen.techo[c] = siguen.suelo[c] = cupo_de(c);
        ramifica(ahora, siguen);
        if (hallada || agotado) return;
        despinta(v, c);
    }
}

// The lowest colour that no coloured neighbour of v holds.
static int16_t libre_para(int16_t v)
{
    uint32_t tomados = 0;
    for (uint32_t r = vecinos[v]; r != 0; r &= r - 1) {
        const int8_t c = color_de[std::countr_zero(r)];
        if (c != 0) tomados |= 1u << (c - 1);
    }
    return static_cast<int16_t>(std::countr_one(tomados) + 1);
}

// 1 when the graph has a colouring in k colours, then left in color_de; 0 when it has none or
// the budget ran out. A vertex with fewer than k neighbours can always take a colour last, so
// the search runs only on what is left once such vertices are taken away, part by part.
static int16_t colorea_con(int16_t k)
{
    int8_t quitados[MAXNODOS];
    int16_t nquitados = 0;
    uint32_t nucleo = (1u << n) - 1;
    std::memset(color_de, 0, sizeof color_de);
    std::memset(vecinos_de_color, 0, sizeof vecinos_de_color);
    std::memset(saturacion, 0, sizeof saturacion);
    for (int16_t cambio = 1; cambio;) {
        cambio = 0;
        for (uint32_t r = nucleo; r != 0; r &= r - 1) {
            const int16_t v = static_cast<int16_t>(std::countr_zero(r));
            if (std::popcount(vecinos[v] & nucleo) < k) {
                nucleo &= ~(1u << v);
                quitados[nquitados++] = static_cast<int8_t>(v);
                cambio = 1;
            }
        }
    }
    while (nucleo != 0) {
        uint32_t parte = nucleo & (~nucleo + 1), borde = parte;
        while (borde != 0) {
            uint32_t nuevo = 0;
            for (uint32_t r = borde; r != 0; r &= r - 1) nuevo |= vecinos[std::countr_zero(r)];
            borde = nuevo & nucleo & ~parte;
            parte |= borde;
        }
        nucleo &= ~parte;
        // The clique's vertices take distinct colours in any colouring: fix them as 1 ... q.
        int8_t miembros[MAXNODOS];
        const int16_t q = conjunto_mayor(ajenos, parte, miembros);
        if (q > k) return 0;
        libres = parte;
        for (uint32_t r = parte; r != 0; r &= r - 1)
            cerca_libres[std::countr_zero(r)] =
                static_cast<int8_t>(std::popcount(vecinos[std::countr_zero(r)] & parte));
        std::memset(clase, 0, sizeof clase);
        for (int16_t i = 0; i < q; i++) pinta(miembros[i], static_cast<int16_t>(i + 1));
        permitidos = k;
        hallada = 0;
        Cupos cupos{};
        cupos.techo[0] = cupos.suelo[0] = static_cast<int8_t>(independiente_en(vecinos, libres, 0, 0));
        for (int16_t c = 1; c <= q; c++) cupos.techo[c] = cupos.suelo[c] = cupo_de(c);
        ramifica(q, cupos);
        if (!hallada) return 0;
    }
    while (nquitados > 0) {
        const int16_t v = quitados[--nquitados];
        color_de[v] = static_cast<int8_t>(libre_para(v));
    }
    return 1;
}

// The greedy DSATUR colouring into colores: the most saturated vertex next, ties to the most
// uncoloured neighbours, then the lowest index, in the lowest colour free for it.
static void dsatur(int8_t colores[])
{
    uint32_t vistos[MAXNODOS] = {};  // bit c - 1 of row v: a neighbour of v holds colour c
    for (uint32_t quedan = (1u << n) - 1; quedan != 0;) {
        int16_t v = -1, sat = -1, grado_libre = -1;
        for (uint32_t r = quedan; r != 0; r &= r - 1) {
            const int16_t u = static_cast<int16_t>(std::countr_zero(r));
            const int16_t s = static_cast<int16_t>(std::popcount(vistos[u]));
            const int16_t g = static_cast<int16_t>(std::popcount(vecinos[u] & quedan));
            if (s > sat || (s == sat && g > grado_libre)) v = u, sat = s, grado_libre = g;
        }
        const int16_t c = static_cast<int16_t>(std::countr_one(vistos[v]) + 1);
        colores[v] = static_cast<int8_t>(c);
        quedan &= ~(1u << v);
        for (uint32_t r = vecinos[v] & quedan; r != 0; r &= r - 1) vistos[std::countr_zero(r)] |= 1u << (c - 1);
    }
}

// The tabu search's own generator (xorshift), seeded afresh for every graph so that its moves
// follow from the graph alone and the program's generator is left as it was.
static uint32_t azar_tabu;
static uint32_t sorteo(uint32_t m)
{
    azar_tabu ^= azar_tabu << 13;
    azar_tabu ^= azar_tabu >> 17;
    azar_tabu ^= azar_tabu << 5;
    return azar_tabu % m;
}

// Moves one tabu search may make: the colourings the branch and bound was slowest to reach on 30
// vertices take it under 300, and one that fails costs some 30 microseconds.
constexpr int32_t MOVIMIENTOS = 500;
// Nodes the branch and bound has for a bound before the tabu search is tried on it: what most
// graphs settle within, so that it runs only where the branching is slow (bench/README.md).
constexpr int32_t ENSAYO = 1000;

// 1 when a tabu search (Hertz and de Werra's, the tenure of Galinier and Hao) finds a colouring
// of the graph in k colours, then left in colores; colores holds a colouring in k + 1 on entry,
// whose vertices of colour k + 1 start in the colour with fewest of their neighbours. Each move
// gives a vertex on a conflicting edge the colour that leaves fewest conflicts, not one it left
// lately unless that gives fewer conflicts than ever.
static int16_t tabu(int8_t colores[], int16_t k)
{
    int8_t de[MAXNODOS][MAXNODOS + 1] = {};  // neighbours of v in colour c
    int32_t vetado_hasta[MAXNODOS][MAXNODOS + 1] = {};
    // A move of v from colour a to b, told to its neighbours.
    const auto mueve = [&](int16_t v, int16_t a, int16_t b) {
        colores[v] = static_cast<int8_t>(b);
        for (uint32_t r = vecinos[v]; r != 0; r &= r - 1) {
            const int u = std::countr_zero(r);
            de[u][a]--;
            de[u][b]++;
        }
    };
    for (int16_t v = 0; v < n; v++)
        for (uint32_t r = vecinos[v]; r != 0; r &= r - 1) de[std::countr_zero(r)][colores[v]]++;
    for (int16_t v = 0; v < n; v++)
        if (colores[v] > k) {
            int16_t c = 1;
            for (int16_t d = 2; d <= k; d++)
                if (de[v][d] < de[v][c]) c = d;
            mueve(v, colores[v], c);
        }
    int16_t conflictos = 0;
    for (int16_t v = 0; v < n; v++) conflictos = static_cast<int16_t>(conflictos + de[v][colores[v]]);
    conflictos = static_cast<int16_t>(conflictos / 2);
    int16_t menos = conflictos;
    for (int32_t paso = 0; paso < MOVIMIENTOS && conflictos > 0; paso++) {
        int16_t v = -1, c = 0, mejor_cambio = MAXNODOS + 1, empates = 0, en_conflicto = 0;
        for (int16_t u = 0; u < n; u++) {
            const int16_t ahora = de[u][colores[u]];
            if (ahora == 0) continue;
            en_conflicto++;
            for (int16_t d = 1; d <= k; d++) {
                if (d == colores[u]) continue;
                const int16_t cambio = static_cast<int16_t>(de[u][d] - ahora);
                if (vetado_hasta[u][d] > paso && conflictos + cambio >= menos) continue;
                if (cambio < mejor_cambio) {
                    mejor_cambio = cambio, v = u, c = d, empates = 1;
                } else if (cambio == mejor_cambio && sorteo(static_cast<uint32_t>(++empates)) == 0) {
                    v = u, c = d;
                }
            }
        }
        if (v < 0) continue;  // every move tabu: wait for one to be free
        const int16_t antes = colores[v];
        mueve(v, antes, c);
        conflictos = static_cast<int16_t>(conflictos + mejor_cambio);
        if (conflictos < menos) menos = conflictos;
        vetado_hasta[v][antes] = paso + 1 + static_cast<int32_t>(sorteo(10)) + 6 * en_conflicto / 10;
    }
    return conflictos == 0;
}

// Colours 1, 2, ... in the order of their first vertex: a colouring that leaves a colour empty
// then uses colours 1 ... its count.
static void renumera(int8_t colores[])
{
    int8_t numero[MAXNODOS + 2] = {};
    int8_t usados = 0;
    for (int16_t v = 0; v < n; v++) {
        if (numero[colores[v]] == 0) numero[colores[v]] = ++usados;
        colores[v] = numero[colores[v]];
    }
}

// 1 when ver gives every vertex a colour 1 ... MAXNODOS and no edge two equal ones.
static int16_t es_propia(const int16_t ver[])
{
    for (int16_t v = 0; v < n; v++) {
        if (ver[v] < 1 || ver[v] > MAXNODOS) return 0;
        for (uint32_t r = vecinos[v]; r != 0; r &= r - 1)
            if (ver[std::countr_zero(r)] == ver[v]) return 0;
    }
    return 1;
}

// Number of colours a colouring uses.
static int16_t distintos(const int8_t colores[])
{
    uint32_t vistos = 0;
    for (int16_t v = 0; v < n; v++) vistos |= 1u << (colores[v] - 1);
    return static_cast<int16_t>(std::popcount(vistos));
}

int16_t Cromatico(int16_t ver[])
{
    n = nnodos < 0 ? 0 : (nnodos < MAXNODOS ? nnodos : MAXNODOS);
    for (int16_t v = 0; v < n; v++) {
        vecinos[v] = 0;
        for (int16_t u = 0; u < n; u++)
            if (u != v && (matriz_adyacencia[v][u] == 1 || matriz_adyacencia[u][v] == 1)) vecinos[v] |= 1u << u;
    }
    for (int16_t v = 0; v < n; v++) ajenos[v] = ((1u << n) - 1) & ~vecinos[v] & ~(1u << v);
    nodos_exacto = 0;
    agotado = 0;
    int16_t de_entrada;
    if (es_propia(ver)) {
        for (int16_t v = 0; v < n; v++) mejor[v] = static_cast<int8_t>(ver[v]);
        de_entrada = distintos(mejor);
    } else {
        // An improper colouring bounds nothing; start from the first-fit one.
        std::memset(color_de, 0, sizeof color_de);
        for (int16_t v = 0; v < n; v++) color_de[v] = static_cast<int8_t>(libre_para(v));
        std::memcpy(mejor, color_de, sizeof mejor);
        de_entrada = static_cast<int16_t>(n + 1);
    }
    cota = distintos(mejor);

    // The largest clique, and the independent sets: each colour holds at most alfa vertices.
    const uint32_t todos = (1u << n) - 1;
    const int16_t alfa_todos = independiente_en(vecinos, todos, 0, 0);
    tam_clique = conjunto_mayor(ajenos, todos, clique_cromatico);
    const int16_t mayor_clique = tam_clique;
    alfa = alfa_todos;
    n_cromatico = n;
    for (int16_t v = 0; v < n; v++) filas_cromatico[v] = vecinos[v];
    int16_t inferior = mayor_clique;
    if (alfa_todos > 0 && (n + alfa_todos - 1) / alfa_todos > inferior)
        inferior = static_cast<int16_t>((n + alfa_todos - 1) / alfa_todos);
    if (trace_listening()) trace_exact(ExactEvent::Start, nodos_exacto, inferior, cota);
    // Before any branching, DSATUR's colouring where it has fewer colours.
    int8_t heuristica[MAXNODOS];
    dsatur(heuristica);
    if (distintos(heuristica) < cota) {
        std::memcpy(mejor, heuristica, sizeof mejor);
        cota = distintos(mejor);
        if (trace_listening()) trace_exact(ExactEvent::Coloured, nodos_exacto, inferior, cota);
    }
    // Each bound k, one below the best colouring so far, is tried by the branch and bound with a
    // few nodes first; where they do not settle it, by the tabu search; where that finds none, by
    // the branch and bound again with the whole budget left. Once the budget has run out, only
    // the tabu search goes on. The first k with no colouring proves the last one.
    azar_tabu = 2463534242u;
    while (cota > inferior) {
        const int16_t k = static_cast<int16_t>(cota - 1);
        int16_t encontrada = 0, ensayo = 0;
        if (!agotado) {
            ensayo = static_cast<int16_t>(limite_nodos - nodos_exacto > ENSAYO);
            tope = ensayo ? nodos_exacto + ENSAYO : limite_nodos;
            encontrada = colorea_con(k);
        }
        const int8_t* colores = color_de;
        if (!encontrada && agotado) {
            if (ensayo) agotado = 0;
            std::memcpy(heuristica, mejor, sizeof heuristica);
            if (tabu(heuristica, k)) {
                renumera(heuristica);
                encontrada = 1;
                colores = heuristica;
            } else if (ensayo) {
                tope = limite_nodos;
                encontrada = colorea_con(k);
            }
        }
        if (!encontrada) break;
        std::memcpy(mejor, colores, sizeof mejor);
        cota = distintos(mejor);
        if (trace_listening()) trace_exact(ExactEvent::Coloured, nodos_exacto, inferior, cota);
    }
    // A colouring in as many colours as the lower bound is proved, budget or not.
    cromatico_cierto = static_cast<int16_t>(agotado == 0 || cota == inferior);
    // Where the count rests on n / alfa, a largest independent set shows it.
    tam_independiente = 0;
    if (cota == inferior && cota != mayor_clique)
        tam_independiente = conjunto_mayor(vecinos, todos, independiente_cromatico);
    if (trace_listening()) {
        trace_exact(ExactEvent::End, nodos_exacto, inferior, cota);
        trace_exact_reason(!cromatico_cierto      ? ExactReason::Budget
                           : cota > inferior      ? ExactReason::Search
                           : cota == mayor_clique ? ExactReason::Clique
                                                  : ExactReason::IndependentSets);
    }

    cromatico = cota;
    if (cota < de_entrada)
        for (int16_t v = 0; v < n; v++) ver[v] = mejor[v];
    return cromatico;
}

void muestra_cromatico()
{
    char p[24];
    std::snprintf(p, sizeof p, cromatico_cierto ? "Cromatico: %d" : "Cromatico: <= %d", cromatico);
    setcolor(1);
    outtextxy(30, 340, p);
}
