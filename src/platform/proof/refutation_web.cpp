// SPDX-License-Identifier: MIT
// The refutation in the page's program: CaDiCaL's, made by the page's proof module
// (module_web.cpp, with refutation.cpp), which the page loads the first time a run's proof is
// made. The program waits for it as it waits for the mouse (Asyncify); its first load carries
// none of the solver. What the page's Module.proofs takes and answers is in web/contract.md.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/proof/refutation.h"

// clang-format off
// The module's answer: 0 with the proof, else the one line that says why there is none, 1 for
// the bound and 2 for a fault; its text in memory of the program's own that the caller frees, none where it had no room.
EM_ASYNC_JS(int, page_refutation, (const char* cnf, int size, double limit, char** text, int* text_size), {
    return await Module.proofs.refute(Module, cnf, size, limit, text, text_size);
});
// clang-format on

namespace platform::proof {

Refutation refute(std::string_view cnf, size_t limit) {
    char* text = nullptr;
    int size = 0;
    const int status =
        page_refutation(cnf.data(), static_cast<int>(cnf.size()), static_cast<double>(limit), &text, &size);
    const std::unique_ptr<char, void (*)(void*)> owned(text, std::free);
    if (!text) return {false, {}, "no memory for the proof", true};
    std::string answer(text, static_cast<size_t>(size));
    if (status == 0) return {true, std::move(answer), {}};
    return {false, {}, std::move(answer), status != 1};
}

}  // namespace platform::proof
