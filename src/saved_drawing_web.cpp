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
