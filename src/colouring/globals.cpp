// SPDX-License-Identifier: MIT
// The colouring engine's global state, alive for the whole run.
#include "colouring/colouring.h"

float T = 1.0f;
float k = 0.0f;
int8_t vectorp[MAXNODOS];
int16_t Colores;
uint32_t estado_azar;
int16_t azar_sembrado;
int8_t vectorexito[MAXNODOS];
int16_t malas_vectorp;

int8_t matriz_FNC[FILAS_FNC][COLUMNAS_FNC];
int8_t vreduce[FILAS_FNC];
int8_t vreduce_espejo[FILAS_FNC];
