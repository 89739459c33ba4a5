// SPDX-License-Identifier: MIT
// The names the page lists beside the screen (its contract: web/contract.md).
#include <emscripten.h>

#include <string>

#include "graph/graph.h"
#include "platform/base/printable.h"
#include "platform/graphfiles/graphfile.h"
#include "vertex_names.h"

// JSON pairs of each named vertex's number and its name as a message shows it, as the drawing
// stands: none once "Borrar" cleared it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rediruv_vertex_names()
{
    static std::string json;
    json = "[";
    for (int v = 0; v < nnodos; ++v) {
        const std::string name = vertex_name(v);
        if (name.empty()) continue;
        if (json.size() > 1) json += ",";
        json += "[" + std::to_string(v + 1) + ",\"";
        for (char c : platform::shown_text(name, platform::kMaxNameBytes)) {
            if (c == '"' || c == '\\') json += '\\';
            json += c;
        }
        json += "\"]";
    }
    return (json += "]").c_str();
}
