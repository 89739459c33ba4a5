// SPDX-License-Identifier: MIT
// The last exact "Colorea"'s proof of its chromatic number N: the formula that says its graph has
// an (N - 1)-colouring, and CaDiCaL's refutation of it, for --proof.
#pragma once
#include <string>

// The formula's DIMACS text, made from what the last "Colorea"'s exact search read and found;
// empty, with why in a few words, when that search proved no chromatic number of 2 or more.
struct ProofFormula {
    std::string cnf;
    std::string why;
};
ProofFormula proof_formula();

// The formula's file beside the proof's: path's ".drat" made ".cnf".
std::string formula_path(const std::string& path);

// "rediruv: no proof written to PATH and FORMULA: WHY" on stderr.
void say_no_proof(const std::string& path, const std::string& why);

// Writes the formula beside path and the proof at path, both or neither: where the proof cannot
// be written, the formula's earlier file is put back (or the new one removed). False with why.
bool write_proof_pair(const std::string& path, const std::string& cnf, const std::string& drat, std::string* error);

// Writes the proof as --proof does when the run ends (natively with CaDiCaL linked in; in the
// page by the proof module the page loads): the refutation at path, its name ending in ".drat",
// and the formula beside it. Where there is no proof, say_no_proof says why and nothing is
// written. False with why when a file could not be written or the refutation failed for a fault
// (the formula satisfiable or unreadable, no memory).
bool write_proof(const std::string& path, std::string* error);
