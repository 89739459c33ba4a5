// SPDX-License-Identifier: MIT
// The page's graph-file module: a second program (rediruv_graphs.js) with the readers, the
// writers and the layout the native program links, which the page loads the first time a run
// opens or saves a graph (web/graphs.js) and the program calls through drawing_web.cpp. Each
// entry leaves its text, or why it failed, as the one result the page then copies out; the
// entries are listed with the page's other calls in web/contract.md.
#include <emscripten.h>
#include <emscripten/heap.h>

#include <exception>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphfiles/bounded_read.h"
#include "platform/graphfiles/graphfile.h"
#include "platform/layout/drawing.h"
#include "platform/layout/session_text.h"

namespace {

std::string result;

// 0: result is the text; 1: it is a GraphError's message; 2: another failure's (no memory).
template <class Make>
int answer(Make make) {
    try {
        result = make();
        return 0;
    } catch (const platform::GraphError& e) {
        result = e.what();
        return 1;
    } catch (const std::exception& e) {
        result = e.what();
        return 2;
    }
}

}  // namespace

extern "C" {

// The session drawing the graph file at path in the module's own file system, with whether its
// graph was directed and its names (session_text).
// The module's heap stops at the reading bound (web/web.cmake): an allocation past it fails, and
// since cgraph goes on past one that failed, a heap grown to its last page is the bound met
// whatever came back. The page reads each file in a fresh instance (web/graphs.js).
EMSCRIPTEN_KEEPALIVE int rediruv_graphs_session(const char* path) {
    const int status = answer([&] {
        try {
            return platform::session_text(platform::graph_file_session(path));
        } catch (const std::bad_alloc&) {
            throw platform::GraphError(platform::memory_bound_met(path));
        }
    });
    constexpr size_t kLastPages = size_t{16} << 20;
    if (emscripten_get_heap_size() + kLastPages > emscripten_get_heap_max()) {
        result = platform::memory_bound_met(path);
        return 1;
    }
    return status;
}

// The text of the drawing in format: drawing holds the vertices' count, the edges' count and
// the segments left out, then x, y and colour a vertex, then the two ends of each edge, then the
// count of names (0 or one a vertex) and each name's length and bytes, a word a byte.
EMSCRIPTEN_KEEPALIVE int rediruv_graphs_text(const int* drawing, int format) {
    return answer([&] {
        platform::SavedDrawing saved;
        const int vertices = drawing[0], edges = drawing[1];
        saved.left_out = drawing[2];
        const int* at = drawing + 3;
        for (int i = 0; i < vertices; ++i, at += 3) saved.vertices.push_back({at[0], at[1], at[2]});
        for (int i = 0; i < edges; ++i, at += 2) saved.edges.emplace_back(at[0], at[1]);
        for (int names = *at++; names > 0; --names, at += at[-1]) {
            const int size = *at++;
            saved.names.emplace_back(at, at + size);
        }
        return platform::graph_file_text(saved, static_cast<platform::GraphFormat>(format));
    });
}

EMSCRIPTEN_KEEPALIVE const char* rediruv_graphs_result() { return result.data(); }
EMSCRIPTEN_KEEPALIVE int rediruv_graphs_result_size() { return static_cast<int>(result.size()); }

}  // extern "C"
