// SPDX-License-Identifier: MIT
// What the page asks of the last exact "Colorea"'s proof while a run goes on, for its "Save the
// proof" (its contract: web/contract.md); the page's proof module refutes the formula.
#include <emscripten.h>

#include <exception>
#include <string>

#include "proof_file.h"

namespace {

std::string text;

}  // namespace

// 1 with the formula's DIMACS text, as --proof writes it beside the proof; 0 with why there is
// none, in a few words. The text is at rediruv_proof_text(), valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE int rediruv_proof_formula()
{
    try {
        ProofFormula formula = proof_formula();
        const bool made = !formula.cnf.empty();
        text = made ? std::move(formula.cnf) : std::move(formula.why);
        return made ? 1 : 0;
    } catch (const std::exception& e) {  // no memory for the formula
        text = e.what();
        return 0;
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* rediruv_proof_text() { return text.data(); }
extern "C" EMSCRIPTEN_KEEPALIVE int rediruv_proof_text_size() { return static_cast<int>(text.size()); }
