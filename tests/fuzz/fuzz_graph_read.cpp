// SPDX-License-Identifier: MIT
// libFuzzer target over the graph-file readers alone, without the placement, so that it runs
// fast enough over files of the readers' own scale (up to their 4 MiB cap) to explore them.
#include "graph_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    read_input(data, size, [](const platform::Graph&) {});
    return 0;
}
