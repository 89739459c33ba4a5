// SPDX-License-Identifier: MIT
// The graph derived from the drawing: segment ends attached to vertices, edges, degrees.
#include <cstring>

#include "graph/graph.h"
#include "platform/trace.h"

void limpia() { std::memset(matriz_adyacencia, 0, sizeof matriz_adyacencia); }

int16_t esta_cerca(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    if (x1 + 40 > x2 && x1 - 40 < x2 && y1 + 40 > y2 && y1 - 40 < y2) return 1;
    return 0;
}

// Index of the newest vertex within reach of (x, y), or -1 when none is.
static int16_t vertice_cercano(int16_t x, int16_t y)
{
    int16_t indice = nnodos - 1;

    for (recorre = ultimo; recorre != nullptr; recorre = recorre->ant, indice--)
        if (esta_cerca(recorre->x, recorre->y, x, y)) return indice;
    return -1;
}

void encuentra_adyacencia(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    int16_t a = vertice_cercano(x1, y1);
    int16_t b = vertice_cercano(x2, y2);

    // A loose end (-1) or a loop sets nothing.
    if (a < 0 || b < 0 || a == b || a >= MAXNODOS || b >= MAXNODOS) {
        if (trace_listening()) trace_loose(x1, y1, x2, y2);
        return;
    }
    if (a < b) matriz_adyacencia[a][b] = 1;
    else matriz_adyacencia[b][a] = 1;
}

void ObtenFNC()
{
    int16_t n = nnodos < MAXNODOS ? nnodos : MAXNODOS;

    limpia();
    for (recorre1 = ultimo1; recorre1 != nullptr; recorre1 = recorre1->ant)
        encuentra_adyacencia(recorre1->x1, recorre1->y1, recorre1->x2, recorre1->y2);
    // noincid holds at most 127; past that the count stays there.
    noincid = 0;
    for (int16_t i = 0; i < n; i++)
        for (int16_t j = 0; j < n; j++)
            if (matriz_adyacencia[i][j] == 1 && noincid < 127) noincid++;
}

int16_t grado()
{
    int16_t n = nnodos < MAXNODOS ? nnodos : MAXNODOS;
    int16_t maximo = 0;

    for (int16_t v = 0; v < n; v++) {
        int16_t cuenta = 0;
        for (int16_t u = 0; u < n; u++)
            if (matriz_adyacencia[v][u] == 1 || matriz_adyacencia[u][v] == 1) cuenta++;
        if (cuenta > maximo) maximo = cuenta;
    }
    return maximo;
}
