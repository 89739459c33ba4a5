// SPDX-License-Identifier: MIT
// Vertex names beside the drawing. "Borrar" is seen from outside the program: it is the only
// thing that lowers the count of vertices, which a drawing otherwise only adds to.
#include "vertex_names.h"

#include <cstddef>
#include <utility>

#include "graph/graph.h"
#include "platform/backends/display.h"
#include "platform/base/mousestate.h"
#include "platform/base/printable.h"
#include "platform/graphfiles/graphfile.h"
#include "platform/harness/input.h"

namespace {

std::vector<std::string> kept;
int vertices_seen = 0;

void follow_drawing()
{
    if (nnodos < vertices_seen) kept.clear();
    vertices_seen = nnodos;
}

// The vertex a click at (x, y) would take: the newest within reach, as the program finds it.
int vertex_at(int x, int y)
{
    int count = 0;
    for (const datos* v = ultimo; v != nullptr; v = v->ant) ++count;
    int index = count - 1;
    for (const datos* v = ultimo; v != nullptr; v = v->ant, --index)
        if (esta_cerca(v->x, v->y, static_cast<int16_t>(x), static_cast<int16_t>(y))) return index;
    return -1;
}

void watch(const platform::MouseState& state)
{
    follow_drawing();
    if (kept.empty()) return platform::set_title_line("");
    const int v = vertex_at(state.x, state.y);
    const std::string name = v >= 0 ? vertex_name(v) : "";
    platform::set_title_line(name.empty() ? "" : std::to_string(v + 1) + ": " + platform::shown_text(name, 80));
}

}  // namespace

void keep_vertex_names(std::vector<std::string> names)
{
    kept = std::move(names);
    vertices_seen = 0;
    if (!kept.empty()) platform::add_poll_watch(watch);
}

std::string vertex_name(int index)
{
    follow_drawing();
    return index >= 0 && static_cast<size_t>(index) < kept.size() ? kept[index] : "";
}

std::string names_listed(const std::vector<std::string>& names, const std::string& file)
{
    std::string out;
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty())
            out += "rediruv: " + file + ": vertex " + std::to_string(i + 1) + " is " +
                   platform::shown_text(names[i], platform::kMaxNameBytes) + "\n";
    return out;
}
