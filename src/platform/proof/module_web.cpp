// SPDX-License-Identifier: MIT
// The page's proof module: a program of its own (rediruv_drat.js) with CaDiCaL and the native
// program's refutation, which the page loads the first time a run's proof is saved
// (web/page/proof.js). Its entry leaves the proof, or why there is none, as the one result the
// page then reads out; the calls are listed with the page's others in web/contract.md.
#include <emscripten.h>

#include <new>
#include <string>
#include <string_view>

#include "platform/proof/refutation.h"

namespace {

std::string result;

}  // namespace

extern "C" {

// The refutation of the DIMACS CNF text of size bytes at cnf, its proof held to limit bytes: 0
// with the DRAT text as the result; else the one line that says why there is none, with 1 where
// the proof would pass the bound and 2 for a fault (Refutation::failed).
EMSCRIPTEN_KEEPALIVE int rediruv_drat(const char* cnf, int size, double limit) {
    try {
        platform::proof::Refutation refutation =
            platform::proof::refute(std::string_view(cnf, static_cast<size_t>(size)), static_cast<size_t>(limit));
        result = refutation.refuted ? std::move(refutation.drat) : std::move(refutation.why);
        return refutation.refuted ? 0 : refutation.failed ? 2 : 1;
    } catch (const std::bad_alloc&) {
        result = "no memory for the proof";
        return 2;
    }
}

// The bound the program's proofs are held to, for one the page makes itself.
EMSCRIPTEN_KEEPALIVE double rediruv_drat_limit() { return static_cast<double>(platform::proof::kMaxProofBytes); }

EMSCRIPTEN_KEEPALIVE const char* rediruv_drat_result() { return result.data(); }
EMSCRIPTEN_KEEPALIVE int rediruv_drat_result_size() { return static_cast<int>(result.size()); }

}  // extern "C"
