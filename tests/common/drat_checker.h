// SPDX-License-Identifier: MIT
// A DRAT checker of the tests' own, apart from the program and the solver that writes the proofs:
// a proof is accepted only where every lemma follows from the clauses before it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace drat {

using Clause = std::vector<int>;

// The clauses of a DIMACS CNF text; throws std::runtime_error where it is not one (a header
// that does not match its clauses included).
struct Cnf {
    int variables = 0;
    std::vector<Clause> clauses;
};
Cnf parse_cnf(std::string_view text);

// Checked forward: each added lemma is a reverse unit propagation (RUP) of the clauses so far,
// else a resolution asymmetric tautology (RAT) on its first literal; "d" lines delete a clause;
// the proof holds where the empty clause is added, or unit propagation over what is left ends in
// a conflict. why says where it fails.
struct Verdict {
    bool refutes = false;
    std::string why;
};
Verdict check(const Cnf& formula, std::string_view proof);

}  // namespace drat
