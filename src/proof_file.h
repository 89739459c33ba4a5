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

// Writes the proof as --proof does when the run ends: the refutation at path (its name ending in
// ".drat") and the formula beside it, its name ending in ".cnf", both or neither. Where there is
// no proof, one line on stderr says why, and nothing is written. False with why when a file
// could not be written.
bool write_proof(const std::string& path, std::string* error);
