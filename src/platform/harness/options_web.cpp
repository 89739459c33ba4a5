// SPDX-License-Identifier: MIT
// What the page reads of the options' table: the outputs it offers as downloads (web/contract.md).
#include <emscripten.h>

#include <string>

#include "platform/harness/options.h"

// Each output flag and the name the page gives its download: JSON pairs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rediruv_downloads() {
    using namespace platform;
    static const std::string pairs = [] {
        std::string json;
        for (const OptionRow& row : kOptionRows)
            if (row.kind == OptionKind::Output)
                json += std::string(json.empty() ? "[" : ",") + "[\"" + std::string(row.flag.substr(2)) + "\",\"" +
                        std::string(row.download_as) + "\"]";
        return json + "]";
    }();
    return pairs.c_str();
}
