// SPDX-License-Identifier: MIT
// The drawing and the graph derived from it: vertex and segment stacks, counts, adjacency.
#pragma once
#include <cstdint>

constexpr int MAXNODOS = 30;  // capacity of the adjacency matrix and the colour vectors

// A placed vertex; color -1 means not coloured (drawn as an outline circle).
struct datos {
    int16_t x, y, color;
    datos* ant;  // the record pushed before this one; null in the oldest
};

// A drawn segment, from the anchor (x1, y1) to the second click (x2, y2).
struct datos1 {
    int16_t x1, y1, x2, y2;
    datos1* ant;
};

extern datos* ultimo;      // top of the vertex stack: the newest vertex
extern datos* elemento;    // the record the latest push created
extern datos* recorre;     // walking cursor over the vertex stack
extern datos1* ultimo1;    // top of the segment stack
extern datos1* elemento1;  // the record the latest push1 created
extern datos1* recorre1;   // walking cursor over the segment stack

extern int8_t nnodos;                                 // vertices placed since the last clear
extern int8_t noincid;                                // edges of the derived graph
extern int8_t matriz_adyacencia[MAXNODOS][MAXNODOS];  // [smaller index][larger index] = 1 per edge

// Store. push and push1 return 1, or 0 when the record could not be allocated (store unchanged).
int16_t push(int16_t x, int16_t y, int16_t color);
int16_t push1(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void elimina();  // releases every record and clears the counts and the matrices
void pop();      // redraws every vertex with its number
void pop1();     // redraws every segment in black

// Drawing modes, run from the main loop; each returns 1 when it ends.
int16_t pon_vertices();
int16_t pon_aristas();

// Derivation of the graph from the drawing.
void limpia();
int16_t esta_cerca(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void encuentra_adyacencia(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
int16_t grado();
void ObtenFNC();
