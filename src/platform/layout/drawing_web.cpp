// SPDX-License-Identifier: MIT
// The graph files and the layout in the page's program: read, placed and written by the page's
// graph-file module (module_web.cpp), which the page loads the first time a run needs it. The
// program waits for it as it waits for the mouse (Asyncify); its first load stays the program
// alone.
// What the page's Module.graphFiles takes and answers is in web/contract.md.
#include <emscripten.h>

#include <cstdlib>
#include <vector>

#include "platform/base/printable.h"
#include "platform/graphfiles/graphfile.h"
#include "platform/layout/drawing.h"
#include "platform/layout/session_text.h"

// clang-format off
// The module's answer: its status (module_web.cpp's, or 3 when it could not be loaded) and its
// text, in memory of the program's own that the caller frees.
EM_ASYNC_JS(int, page_graph_session, (const char* path, char** text, int* size), {
    return await Module.graphFiles.session(Module, UTF8ToString(path), text, size);
});
EM_ASYNC_JS(int, page_graph_text, (const int* drawing, int count, int format, char** text, int* size), {
    return await Module.graphFiles.text(Module, drawing, count, format, text, size);
});
// The same at once where the module is there already, which a save the page asks for while the
// program sleeps in a poll needs (it cannot wait in turn); otherwise 4 where the program may
// wait for the load, and 3 (not loaded) where it sleeps.
EM_JS(int, page_graph_text_now, (const int* drawing, int count, int format, char** text, int* size), {
    if (Module.graphFiles.ready()) return Module.graphFiles.textNow(Module, drawing, count, format, text, size);
    return Asyncify.currData ? 3 : 4;
});
// clang-format on

namespace platform {

namespace {

constexpr int kNotLoaded = 3, kNotYet = 4;

// The text, or the module's failure as a GraphError: its own message, or another failure's (no
// memory) after name.
std::string answer(int status, char* text, int size, const std::string& name) {
    std::string out(text ? text : "", text ? size : 0);
    std::free(text);
    if (status == 0) return out;
    if (status == kNotLoaded) throw GraphError(name + "the page's graph-file module could not be loaded");
    throw GraphError(status == 1 ? out : name + out);
}

}  // namespace

GraphFileSession graph_file_session(const std::string& path) {
    char* text = nullptr;
    int size = 0;
    const int status = page_graph_session(path.c_str(), &text, &size);
    return session_of_text(answer(status, text, size, shown_path(path) + ": "));
}

std::string graph_file_text(const SavedDrawing& drawing, GraphFormat format) {
    std::vector<int> data = {static_cast<int>(drawing.vertices.size()), static_cast<int>(drawing.edges.size()),
                             drawing.left_out};
    for (const SavedVertex& v : drawing.vertices) data.insert(data.end(), {v.x, v.y, v.colour});
    for (auto [u, v] : drawing.edges) data.insert(data.end(), {u, v});
    data.push_back(static_cast<int>(drawing.names.size()));
    for (const std::string& name : drawing.names) {
        data.push_back(static_cast<int>(name.size()));
        for (char c : name) data.push_back(static_cast<unsigned char>(c));
    }
    char* text = nullptr;
    int size = 0;
    const int count = static_cast<int>(data.size());
    int status = page_graph_text_now(data.data(), count, static_cast<int>(format), &text, &size);
    if (status == kNotYet) status = page_graph_text(data.data(), count, static_cast<int>(format), &text, &size);
    return answer(status, text, size, "");
}

}  // namespace platform
