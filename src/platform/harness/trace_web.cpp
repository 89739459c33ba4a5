// SPDX-License-Identifier: MIT
// The trace so far, for the page's view of the search after each "Colorea" (web/contract.md).
#include <emscripten.h>

#include "platform/harness/trace_writer.h"

// Every line the run's trace holds now, as --trace would write it if the run ended now; empty
// when the run keeps no trace. Valid until the run's next colouring.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rediruv_trace() { return platform::run_trace().text().c_str(); }
