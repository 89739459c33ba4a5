// SPDX-License-Identifier: MIT
// What the page reads of the options' table: the outputs it offers as downloads (web/contract.md).
#include <emscripten.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/harness/options.h"

// Each output flag and the name the page gives its download, with, for an output that writes a
// second file beside it, the ending its name must have and the one that takes its place there.
// JSON arrays.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rediruv_downloads() {
    using namespace platform;
    static const std::string rows = [] {
        std::string json;
        for (const OptionRow& row : kOptionRows) {
            if (row.kind != OptionKind::Output) continue;
            json += json.empty() ? "[[" : ",[";
            std::string_view comma;
            for (std::string_view field : {row.flag.substr(2), row.download_as, row.ending, row.companion}) {
                if (field.empty()) continue;
                json.append(comma).append(1, '"').append(field).append(1, '"');
                comma = ",";
            }
            json += ']';
        }
        return json + "]";
    }();
    return rows.c_str();
}
