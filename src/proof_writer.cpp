// SPDX-License-Identifier: MIT
// --proof at the run's end: CaDiCaL refutes the formula, linked into the program natively and in
// the page the proof module's.
#include <exception>

#include "platform/proof/refutation.h"
#include "proof_file.h"

bool write_proof(const std::string& path, std::string* error)
{
    try {
        const ProofFormula formula = proof_formula();
        if (formula.cnf.empty()) {
            say_no_proof(path, formula.why);
            return true;
        }
        const platform::proof::Refutation proof = platform::proof::refute(formula.cnf);
        if (!proof.refuted) {
            say_no_proof(path, proof.why);
            return true;
        }
        return write_proof_pair(path, formula.cnf, proof.drat, error);
    } catch (const std::exception& e) {  // no memory for the formula or the proof
        *error = e.what();
        return false;
    }
}
