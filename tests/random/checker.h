// SPDX-License-Identifier: MIT
// A whole session run through the real main loop, in this process, headless, with the drawing's
// store checked after every command and every colouring checked against the screen.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Verdict {
    bool at_salir = false;            // the run ended by "Salir"
    std::vector<std::string> faults;  // what went wrong, in the order it was seen (the first few)
    int commands = 0;                 // commands the main loop ran
    int colourings = 0;               // "Colorea" commands checked
    int most_vertices = 0;            // the largest drawing the checks saw
    int most_segments = 0;
    int most_colours = 0;  // the largest count a colouring showed
    int64_t ms = 0;        // virtual time of the run
    bool ok() const { return at_salir && faults.empty(); }
};

// Resets the program and the platform, plays the script (named name in messages) and checks:
// after every command and every change of the mouse, the vertex stack and `nnodos` agree (at most 30 records, all in
// the placement area), the adjacency matrix holds only 0 and 1 in its upper triangle below `nnodos` (all 0 unless
// coloured, and then exactly the edges the segments make), the pointer is visible, each drawing mode runs exactly when
// its button started it; after "Colorea", every vertex record holds a colour number 1 ... the count drawn in red on the
// status line, no edge joins two vertices of one colour, and each vertex's disc shows its record's colour wherever no
// later disc covers it. The run must end with "Salir" before the script does. Throws platform::ScriptError for a script
// that does not parse. With exact, the run has the exact colouring on (`exacto`), and each colouring must also use
// no more colours than the count, exactly `cromatico` when that is proved, with its line "Cromatico: ..." beside the
// prompt wherever no disc reaches it.
Verdict run_checked(const std::string& script, const std::string& name, bool exact = false);
