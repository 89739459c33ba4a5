// SPDX-License-Identifier: MIT
// What the page reads of the options' table: the outputs it offers as downloads (web/contract.md).
#include <emscripten.h>

#include <string>
#include <string_view>

#include "platform/harness/options.h"

// Each output flag and the name the page gives its download, with, for an output that writes a
// second file beside it, the ending its name must have and the one that takes its place there.
// JSON arrays.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rediruv_downloads() {
    using namespace platform;
    static const std::string rows = [] {
        const auto quoted = [](std::string_view text) { return "\"" + std::string(text) + "\""; };
        std::string json;
        for (const OptionRow& row : kOptionRows) {
            if (row.kind != OptionKind::Output) continue;
            json += (json.empty() ? "[[" : ",[") + quoted(row.flag.substr(2)) + "," + quoted(row.download_as);
            if (!row.companion.empty()) json += "," + quoted(row.ending) + "," + quoted(row.companion);
            json += "]";
        }
        return json + "]";
    }();
    return rows.c_str();
}
