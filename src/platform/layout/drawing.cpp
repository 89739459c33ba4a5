// SPDX-License-Identifier: MIT
// The drawing of an opened graph as a session script.
#include "platform/layout/drawing.h"

#include "platform/base/printable.h"

namespace platform {

namespace {

// Points inside the two buttons' boxes, below their labels.
constexpr Pixel kNodo{162, 425}, kArista{237, 425};
// After the "Arista" mode's own 300 ms wait, room for a slow poll before the next press.
constexpr int kAfterSegment = 100;

std::string click(Pixel p, const std::string& note) {
    return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "  # " + note + "\n";
}

}  // namespace

std::string drawing_session(const GraphLayout& layout, const std::string& source) {
    std::string out = "# drawn by rediruv from " + source + "\n";
    if (!layout.vertices.empty()) {
        out += click(kNodo, "\"Nodo\"");
        for (size_t i = 0; i < layout.vertices.size(); ++i) {
            const Pixel p = layout.vertices[i];
            if (i > 0 && (p.x == layout.vertices[i - 1].x || p.y == layout.vertices[i - 1].y)) {
                out += click(kNodo, "\"Nodo\" ends, so the next vertex may share a row or a column");
                out += click(kNodo, "\"Nodo\"");
            }
            out += click(p, "vertex " + std::to_string(i + 1));
        }
        out += click(kNodo, "\"Nodo\" ends");
    }
    for (const Segment& s : layout.segments) {
        out += click(kArista, "\"Arista\"");
        out += click(s.from, "from");
        out += click(s.to, "to");
        out += "wait " + std::to_string(kAfterSegment) + "\n";
    }
    return out;
}

GraphFileSession graph_file_session(const std::string& path) {
    const std::string name = shown_path(path);
    const Graph graph = read_graph_file(path);
    return {drawing_session(place_graph(graph, name), name), graph.directed, graph.names, graph.colours, graph.edges};
}

}  // namespace platform
