// SPDX-License-Identifier: MIT
// Long random mouse sessions from a seed, written as session scripts: a user drawing graphs and
// colouring them, and a careless one who presses beside the buttons, holds presses across the
// program's waits, uses both buttons, leaves the screen, overfills the drawing, and ends in a
// tantrum of presses anywhere but on "Salir".
#pragma once
#include <cstdint>
#include <string>

struct RandomSession {
    std::string profile;    // "user", "careless" or "full"
    std::string script;     // the session; it ends by leaving any mode and pressing "Salir"
    int vertex_clicks = 0;  // placements the generator meant (past 30 included)
    int segments = 0;       // segments the generator meant to complete
    int colourings = 0;     // "Colorea" presses meant to act
};

// The same seed gives the same session. The profile follows from the seed: seed % 3 is 0 for
// "user", 1 for "careless", 2 for "full" (30 vertices and more, more than 127 segments).
RandomSession random_session(uint64_t seed);
