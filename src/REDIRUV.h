// SPDX-License-Identifier: MIT
// The program's entry and main loop.
#pragma once

// The old program's main: builds the screen, then runs the main loop until "Salir".
void Programa();
// The main loop: polls the mouse and turns left clicks on the seven buttons into commands.
void Proceso();
