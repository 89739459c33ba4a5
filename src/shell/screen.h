// SPDX-License-Identifier: MIT
// The fixed screen and its painters: title bar, work area, bottom panel, buttons.
#pragma once
#include <cstdint>

// Starts the graphics system; on failure prints the error line and ends the program with 1.
void Initialize();
// Resets the mouse, starts graphics, draws the whole fixed screen and shows the pointer.
void Interfaz();
// Bevelled box between (xs, ys) and (xi, yi): raised when interruptor is 0, pressed otherwise.
void pintaboton(int16_t xs, int16_t ys, int16_t xi, int16_t yi, int16_t interruptor);
// Etched light-grey panel from (xs, ys) to (xi, yi).
void pintabarra(int16_t xs, int16_t ys, int16_t xi, int16_t yi);
// Fills the rectangle white: the work area.
void pintaAT(int16_t xs, int16_t ys, int16_t xi, int16_t yi);
