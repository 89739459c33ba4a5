// SPDX-License-Identifier: MIT
// --proof at the run's end: CaDiCaL refutes the formula, linked into the program natively and in
// the page the proof module's.
#include <new>
#include <string>

#include "platform/proof/formula.h"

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
        if (proof.failed) {  // not a bound met: the run failed to prove what it showed
            *error = proof.why;
            return false;
        }
        if (!proof.refuted) {
            say_no_proof(path, proof.why);
            return true;
        }
        return write_proof_pair(path, formula.cnf, proof.drat, error);
    } catch (const std::bad_alloc&) {
        *error = "no memory for the proof";
        return false;
    } catch (const platform::proof::FormulaError& e) {  // the search's record is no graph: a fault of ours
        *error = std::string("the formula cannot be made: ") + e.what();
        return false;
    }
}
