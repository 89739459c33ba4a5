// SPDX-License-Identifier: MIT
// The annealing as its steps read, over the adjacency matrix cell by cell: the reference the
// tests hold the bit sets to, and the baseline the bench measures them against.
#pragma once
#include <cstdint>

#include "colouring/colouring.h"
#include "graph/graph.h"

// A conflicting cell: y != x, both below nnodos, the cell at 1, both ends of one colour.
inline bool bad_cell(const int8_t* w, int y, int x) { return y != x && matriz_adyacencia[y][x] == 1 && w[y] == w[x]; }

inline int16_t cost_by_cell(const int8_t* w) {
    int16_t bad = 0;
    for (int y = 0; y < nnodos; y++)
        for (int x = 0; x < nnodos; x++) bad = static_cast<int16_t>(bad + bad_cell(w, y, x));
    return bad;
}

// The column of the first conflicting cell in row order, or -1.
inline int first_bad_by_cell(const int8_t* w) {
    for (int y = 0; y < nnodos; y++)
        for (int x = 0; x < nnodos; x++)
            if (bad_cell(w, y, x)) return x;
    return -1;
}

inline void repair_by_cell() {
    randomize();
    const int x = first_bad_by_cell(vectorp);
    if (x < 0) return;
    const int8_t old_colour = vectorp[x];
    do {
        vectorp[x] = static_cast<int8_t>(random(Colores));
    } while (vectorp[x] == old_colour);
}

inline void scatter_by_cell() {
    randomize();
    for (int v = 0; v < nnodos; v++) vectorp[v] = static_cast<int8_t>(random(Colores));
}

// One attempt, step by step, with the program's own draws, cooling and progress segments.
inline int16_t annealing_by_cell(int16_t color) {
    Colores = color;
    if (Colores <= 1) return 0;
    scatter_by_cell();
    int16_t bad = 1, previous_bad = 0, counter = 0, inc = 1;
    while (bad != 0) {
        bad = cost_by_cell(vectorp);
        if (bad == 0) copia(vectorexito, vectorp);
        Boltzmann(previous_bad, bad);
        if (bad != 0) repair_by_cell();
        previous_bad = bad;
        if (T <= 0.4) {
            counter++;
            T = 1.0f;
            scatter_by_cell();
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
