// SPDX-License-Identifier: MIT
// The colouring engine: annealing colourer, clause matrix, clause solver and the driver.
#pragma once
#include <cstdint>

#include "graph/graph.h"

constexpr int FILAS_FNC = 270;     // clause rows
constexpr int COLUMNAS_FNC = 211;  // state column and up to 210 variables

extern float T;                       // annealing temperature
extern float k;                       // restarts of the running attempt
extern int8_t vectorp[MAXNODOS];      // the colouring under search, colours 0 ... Colores - 1
extern int16_t Colores;               // the colour count under trial
extern uint32_t estado_azar;          // state of the generator behind random
extern int16_t azar_sembrado;         // 1 once randomize has seeded it in this run
extern int8_t vectorexito[MAXNODOS];  // the last conflict-free colouring an attempt reached
extern int16_t malas_vectorp;         // conflicting cells of vectorp, as the last colouring move left them

extern int8_t matriz_FNC[FILAS_FNC][COLUMNAS_FNC];  // clause matrix
extern int8_t vreduce[FILAS_FNC];                   // assignment; entry 0 = -1 (255) marks failure
extern int8_t vreduce_espejo[FILAS_FNC];            // the last assignment accepted before growing

// Annealing colourer.
int16_t SimulatedAnneling(int16_t Color);
int16_t Costo(int8_t matriz[][MAXNODOS], int8_t* w);
void Boltzmann(int16_t Cant, int16_t Cnew);
void generacoloracion(int16_t swit);
void barra(int16_t inc);
void copia(int8_t* destino, int8_t* fuente);
int16_t random(int16_t n);
int16_t azar_a_rango(int16_t r, int16_t n);  // a draw r (0 ... 32767) mapped to 0 ... n - 1
void randomize();

// Clause matrix and solver.
void LlenaMatrizFNC();
int16_t cabe_FNC();  // 1 when the clause set of the graph and Colores fits the fixed arrays
void sustituye(int16_t TF, int16_t x, int8_t (*mFNC)[COLUMNAS_FNC]);
void reduce(int8_t (*mFNC)[COLUMNAS_FNC], int8_t* vred);
int8_t* davisputnam(int8_t (*mFNC)[COLUMNAS_FNC], int8_t* vred);

// Exact colouring (--exact).
// Search nodes of one exact search: what the costliest graph found uses up, still short enough
// to wait for (bench/README.md; what a script's exact colouring is charged follows from it).
constexpr int32_t LIMITE_NODOS = 12000000;
extern int16_t exacto;            // 1 with --exact: "Colorea" ends with the chromatic number
extern int32_t limite_nodos;      // node budget of one exact search
extern int16_t cromatico;         // colours of the best colouring the last search found
extern int16_t cromatico_cierto;  // 1 when that count is proved to be the chromatic number
extern int32_t nodos_exacto;      // search nodes the last exact search visited
// What the last "Colorea"'s exact search read and found, for the reason it gives and its proof:
// the graph (bit u of row v: u and v joined), a largest clique, the largest independent set.
extern int16_t n_cromatico;  // its vertices; -1 when the last "Colorea" ran none
extern uint32_t filas_cromatico[MAXNODOS];
extern int8_t clique_cromatico[MAXNODOS];  // vertex indices of a largest clique
extern int16_t tam_clique;
extern int16_t alfa;
extern int8_t independiente_cromatico[MAXNODOS];  // a largest independent set, where n / alfa gives the count
extern int16_t tam_independiente;                 // its size; 0 where the count rests on anything else
extern int16_t sitio_cromatico[MAXNODOS][2];      // where each vertex stands on the screen
// The chromatic number of the derived graph, from ver (colours 1 ..., the search's colouring)
// as the first bound; writes a colouring with fewer colours, 1 ... cromatico, into ver.
int16_t Cromatico(int16_t ver[]);
// "Cromatico: N" (or "<= N" when the budget ran out) left of the prompt, in blue.
void muestra_cromatico();

// "Colorea": derives the graph, finds a colour count and paints every vertex in its colour.
void activa_DP();
