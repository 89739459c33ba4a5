// SPDX-License-Identifier: MIT
// The recording so far, for the page to keep while the run goes on (web/contract.md).
#include <emscripten.h>

#include <string>

#include "platform/harness/input.h"

// The session as recorded up to the last poll, as --record would write it if the run ended now;
// empty when the run records nothing. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rediruv_recording() {
    static std::string text;
    text = platform::recorded_session();
    return text.c_str();
}
