// SPDX-License-Identifier: MIT
// The annealing as its steps read, over the adjacency matrix cell by cell: the reference the
// tests hold the bit sets to, and the baseline the bench measures them against.
#pragma once
#include <cstdint>

#include "colouring/colouring.h"
#include "graph/graph.h"

// A conflicting cell: y != x, both below nnodos, the cell at 1, both ends of one colour.
inline bool mala_plana(const int8_t* w, int y, int x) { return y != x && matriz_adyacencia[y][x] == 1 && w[y] == w[x]; }

inline int16_t costo_plano(const int8_t* w) {
    int16_t malas = 0;
    for (int y = 0; y < nnodos; y++)
        for (int x = 0; x < nnodos; x++) malas = static_cast<int16_t>(malas + mala_plana(w, y, x));
    return malas;
}

// The column of the first conflicting cell in row order, or -1.
inline int primera_plana(const int8_t* w) {
    for (int y = 0; y < nnodos; y++)
        for (int x = 0; x < nnodos; x++)
            if (mala_plana(w, y, x)) return x;
    return -1;
}

inline void repara_plano() {
    randomize();
    const int x = primera_plana(vectorp);
    if (x < 0) return;
    const int8_t vieja = vectorp[x];
    do {
        vectorp[x] = static_cast<int8_t>(random(Colores));
    } while (vectorp[x] == vieja);
}

inline void al_azar_plano() {
    randomize();
    for (int v = 0; v < nnodos; v++) vectorp[v] = static_cast<int8_t>(random(Colores));
}

// One attempt, step by step, with the program's own draws, cooling and progress segments.
inline int16_t recocido_plano(int16_t color) {
    Colores = color;
    if (Colores <= 1) return 0;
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
