// SPDX-License-Identifier: MIT
// What the page asks of the drawing while a run goes on (its contract: web/contract.md).
#include <emscripten.h>

#include <string>

#include "graph/graph.h"
#include "saved_drawing.h"

// The page's "Save the drawing" and its link: the drawing as it stands, while the run goes on.
extern "C" EMSCRIPTEN_KEEPALIVE int rediruv_save_drawing(const char* path)
{
    std::string error;
    return save_drawing(path, &error) ? 1 : 0;
}

// How much a run would lose with its drawing: its vertices and segments.
extern "C" EMSCRIPTEN_KEEPALIVE int rediruv_drawing_size()
{
    int size = 0;
    for (const datos* v = ultimo; v != nullptr; v = v->ant) ++size;
    for (const datos1* s = ultimo1; s != nullptr; s = s->ant) ++size;
    return size;
}

// What the page's state line tells: out[0] vertices, out[1] segments, out[2] the colours the
// vertices are painted in (0 before "Colorea").
extern "C" EMSCRIPTEN_KEEPALIVE void rediruv_drawing_counts(int* out)
{
    bool used[MAXNODOS + 1] = {};  // a colouring has at most one colour a vertex
    out[0] = out[1] = out[2] = 0;
    for (const datos* v = ultimo; v != nullptr; v = v->ant) {
        ++out[0];
        if (v->color >= 0 && v->color <= MAXNODOS && !used[v->color]) {
            used[v->color] = true;
            ++out[2];
        }
    }
    for (const datos1* s = ultimo1; s != nullptr; s = s->ant) ++out[1];
}
