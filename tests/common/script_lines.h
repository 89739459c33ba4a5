// SPDX-License-Identifier: MIT
// Session script lines for the tests and the benchmarks, free of any test framework.
#pragma once
#include <string>

// A session script line: a click at (x, y).
inline std::string click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
