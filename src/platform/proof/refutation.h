// SPDX-License-Identifier: MIT
// A refutation of an unsatisfiable CNF formula in text DRAT, written by CaDiCaL: the proof any
// DRAT checker verifies. The same text in, the same proof out, in every build.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::proof {

// The largest proof written: 64 MiB.
inline constexpr size_t kMaxProofBytes = size_t{64} << 20;

struct Refutation {
    bool refuted = false;
    std::string drat;  // the proof's lines, the empty clause last, when refuted
    std::string why;   // one line, when not: the proof too large, the formula satisfiable or unreadable
    // Not refuted for a fault rather than the bound: the formula satisfiable (so the count it
    // stands for is wrong) or unreadable, or no memory.
    bool failed = false;
};

// Solves the DIMACS CNF text with proof tracing, stopping once the proof passes limit bytes (no
// clock: where it stops depends on the formula alone).
Refutation refute(std::string_view cnf, size_t limit = kMaxProofBytes);

}  // namespace platform::proof
