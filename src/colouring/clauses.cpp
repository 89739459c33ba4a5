// SPDX-License-Identifier: MIT
// The clause matrix: the statement "the graph can be coloured with Colores colours" in
// conjunctive normal form, one row per clause and one column per (vertex, colour) variable.
#include "colouring/colouring.h"
#include "graph/graph.h"

// The real count of set cells decides, not noincid alone: noincid stops counting at 127.
int16_t cabe_FNC()
{
    if (nnodos < 0 || nnodos > MAXNODOS || Colores < 1) return 0;
    int aristas = 0;
    for (int p = 0; p < nnodos; p++)
        for (int q = 0; q < nnodos; q++) aristas += matriz_adyacencia[p][q] == 1;
    if (aristas != noincid) return 0;
    return 2 * nnodos + aristas * Colores <= FILAS_FNC && nnodos * Colores <= COLUMNAS_FNC - 1;
}

// A set that does not fit is not built; the solver then marks the count as failed.
void LlenaMatrizFNC()
{
    if (!cabe_FNC()) return;
    const int16_t NC = static_cast<int16_t>(noincid * Colores + 2 * nnodos);
    const int variables = nnodos * Colores;

    for (int y = 0; y < NC; y++) {
        for (int x = 1; x <= variables; x++) matriz_FNC[y][x] = -1;
        matriz_FNC[y][0] = 1;
    }

    int primera = 1;
    for (int i = 0; i < nnodos; i++) {
        for (int x = primera; x < primera + Colores; x++) {
            matriz_FNC[i][x] = 1;
            matriz_FNC[nnodos + i][x] = 0;
        }
        primera += Colores;
    }

    int fila = 2 * nnodos;
    for (int p = 0; p < nnodos; p++) {
        for (int q = 0; q < nnodos; q++) {
            if (matriz_adyacencia[p][q] != 1) continue;
            for (int r = 1; r <= Colores; r++) {
                matriz_FNC[fila + r - 1][p * Colores + r] = 0;
                matriz_FNC[fila + r - 1][q * Colores + r] = 0;
            }
            fila += Colores;
        }
    }
}
