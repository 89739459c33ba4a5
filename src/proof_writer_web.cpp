// SPDX-License-Identifier: MIT
// --proof in the page: CaDiCaL is no part of the page's program, which stays as small as it was;
// the page refutes proof_formula()'s text in a module of CaDiCaL's own, loaded only when a proof
// is asked for, so a run's end says that it wrote none here.
#include "proof_file.h"

bool write_proof(const std::string& path, std::string*)
{
    const ProofFormula formula = proof_formula();
    say_no_proof(path, formula.cnf.empty() ? formula.why : "the page's proof comes from its own CaDiCaL module");
    return true;
}
