// SPDX-License-Identifier: MIT
// Built only by the seam test, as a file of the program: it must not compile, because the
// program reaches SDL through the platform layer alone.
#include <SDL.h>

int main() { return SDL_Init(0); }
