// SPDX-License-Identifier: MIT
// Session script lines for the tests and the benchmarks, free of any test framework.
#pragma once
#include <string>

// A session script line: a click at (x, y).
inline std::string click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

// "Colorea" pressed once the drawing is done.
inline const std::string kColorea = "click 312 425\nwait 100\n";
// A press at (x, y) held one poll, then pause ms before the next line: as quick as a script can
// ask where the program pauses that long after the press.
inline std::string press(int x, int y, int pause) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\ndown\nwait 1\nup\nwait " + std::to_string(pause) +
           "\n";
}
