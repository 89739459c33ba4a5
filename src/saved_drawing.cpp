// SPDX-License-Identifier: MIT
// The drawing read from the program's records without touching them: "Colorea"'s own
// derivation would overwrite the adjacency matrix it last left.
#include "saved_drawing.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "graph/graph.h"
#include "platform/harness/files.h"
#include "vertex_names.h"

// The harness places graph files by the drawing's own limit.
static_assert(platform::kMaxGraphVertices == MAXNODOS);

platform::SavedDrawing saved_drawing()
{
    platform::SavedDrawing drawing;
    for (const datos* v = ultimo; v != nullptr; v = v->ant) drawing.vertices.push_back({v->x, v->y, v->color});
    std::reverse(drawing.vertices.begin(), drawing.vertices.end());  // the stack holds the newest first
    for (size_t i = 0; i < drawing.vertices.size(); ++i) drawing.names.push_back(vertex_name(static_cast<int>(i)));
    if (std::all_of(drawing.names.begin(), drawing.names.end(), [](const std::string& name) { return name.empty(); }))
        drawing.names.clear();
    // The newest vertex within reach wins, as in the derivation.
    auto vertex_at = [&](int16_t x, int16_t y) {
        for (int i = static_cast<int>(drawing.vertices.size()) - 1; i >= 0; --i)
            if (esta_cerca(static_cast<int16_t>(drawing.vertices[i].x), static_cast<int16_t>(drawing.vertices[i].y), x,
                           y))
                return i;
        return -1;
    };
    std::vector<const datos1*> segments;
    for (const datos1* s = ultimo1; s != nullptr; s = s->ant) segments.push_back(s);
    std::reverse(segments.begin(), segments.end());  // in the order they were drawn
    for (const datos1* s : segments) {
        const int a = vertex_at(s->x1, s->y1), b = vertex_at(s->x2, s->y2);
        if (a < 0 || b < 0 || a == b) {
            ++drawing.left_out;
            continue;
        }
        const std::pair<int, int> edge = {std::min(a, b), std::max(a, b)};
        if (std::find(drawing.edges.begin(), drawing.edges.end(), edge) == drawing.edges.end())
            drawing.edges.push_back(edge);
    }
    return drawing;
}

bool save_drawing(const std::string& path, std::string* error)
{
    // The options admit only names of a format; the page names its own files.
    const std::optional<platform::GraphFormat> format = platform::format_of_name(path);
    if (!format) {
        *error = "no graph file format has that name's extension";
        return false;
    }
    try {
        return platform::write_whole(path, platform::graph_file_text(saved_drawing(), *format), error);
    } catch (const std::exception& e) {  // the text could not be made: no memory for it
        *error = e.what();
        return false;
    }
}
