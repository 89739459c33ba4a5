// SPDX-License-Identifier: MIT
// The page's graph-file module: a second program (rediruv_graphs.js) with the readers, the
// writers and the layout the native program links, which the page loads the first time a run
// opens or saves a graph (web/graphs.js) and the program calls through web_calls.cpp. Each
// entry leaves its text, or why it failed, as the one result the page then copies out.
#include <emscripten.h>

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphfiles/graphfile.h"
#include "platform/layout/drawing.h"

namespace {

std::string result;
bool directed = false;  // the graph of the last session had directions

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

// The session drawing the graph file at path in the module's own file system;
// rediruv_graphs_directed() then says whether its graph was directed.
EMSCRIPTEN_KEEPALIVE int rediruv_graphs_session(const char* path) {
    directed = false;
    return answer([&] {
        platform::GraphFileSession session = platform::graph_file_session(path);
        directed = session.directed;
        return std::move(session.script);
    });
}
EMSCRIPTEN_KEEPALIVE int rediruv_graphs_directed() { return directed ? 1 : 0; }

// The text of the drawing in format: drawing holds the vertices' count, the edges' count and
// the segments left out, then x, y and colour a vertex, then the two ends of each edge.
EMSCRIPTEN_KEEPALIVE int rediruv_graphs_text(const int* drawing, int format) {
    return answer([&] {
        platform::SavedDrawing saved;
        const int vertices = drawing[0], edges = drawing[1];
        saved.left_out = drawing[2];
        const int* at = drawing + 3;
        for (int i = 0; i < vertices; ++i, at += 3) saved.vertices.push_back({at[0], at[1], at[2]});
        for (int i = 0; i < edges; ++i, at += 2) saved.edges.emplace_back(at[0], at[1]);
        return platform::graph_file_text(saved, static_cast<platform::GraphFormat>(format));
    });
}

EMSCRIPTEN_KEEPALIVE const char* rediruv_graphs_result() { return result.data(); }
EMSCRIPTEN_KEEPALIVE int rediruv_graphs_result_size() { return static_cast<int>(result.size()); }

}  // extern "C"
