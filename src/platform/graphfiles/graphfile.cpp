// SPDX-License-Identifier: MIT
// Graph files: the format of a file, its reading and the writing of a drawing, handed to the
// format's own file.
#include "platform/graphfiles/graphfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/base/framebuffer.h"
#include "platform/base/printable.h"
#include "platform/graphfiles/dimacs.h"
#include "platform/graphfiles/dot.h"
#include "platform/graphfiles/graphml.h"
#include "platform/graphfiles/graphml_read.h"

namespace platform {

namespace {

// Far above any graph of 30 vertices, with every attribute a drawing tool adds; stops
// /dev/zero. What the DOT and GraphML readers may cost within it is bounded by their scans.
constexpr size_t kMaxGraphBytes = size_t{4} << 20;

std::string file_text(const std::string& path, const std::string& name) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw GraphError(name + ": " + std::strerror(errno));
    std::string text;
    char buffer[65536];
    size_t got;
    while (text.size() <= kMaxGraphBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    const int read_error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (read_error) throw GraphError(name + ": " + std::strerror(read_error));
    if (text.size() > kMaxGraphBytes) throw GraphError(name + ": longer than 4 MiB, not a graph of 30 vertices");
    return text;
}

// A file whose name says nothing: GraphML is XML, DIMACS lines start with a letter and a blank,
// anything else is taken for DOT.
GraphFormat format_of_text(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return GraphFormat::Dot;
    text.remove_prefix(first);
    if (text[0] == '<') return GraphFormat::Graphml;
    if (text.size() >= 2 && (text[0] == 'c' || text[0] == 'p' || text[0] == 'e') &&
        (text[1] == ' ' || text[1] == '\t' || text[1] == '\n' || text[1] == '\r'))
        return GraphFormat::Dimacs;
    return GraphFormat::Dot;
}

}  // namespace

bool add_edge(Graph* graph, int u, int v) {
    if (u == v) return false;
    const std::pair<int, int> edge = {std::min(u, v), std::max(u, v)};
    if (std::find(graph->edges.begin(), graph->edges.end(), edge) == graph->edges.end()) graph->edges.push_back(edge);
    return true;
}

Graph read_graph_file(const std::string& path) {
    const std::string name = shown_path(path);
    std::string text = file_text(path, name);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // a UTF-8 mark, as editors on Windows write
    const GraphFormat format = format_of_name(path).value_or(format_of_text(text));
    Graph graph;
    switch (format) {
        case GraphFormat::Dimacs: graph = read_dimacs(text, name); break;
        case GraphFormat::Dot: graph = read_dot(text, name); break;
        case GraphFormat::Graphml: graph = read_graphml(text, name); break;
    }
    return graph;
}

std::string graph_file_text(const SavedDrawing& drawing, GraphFormat format) {
    switch (format) {
        case GraphFormat::Dimacs: return dimacs_text(drawing);
        case GraphFormat::Dot: return dot_text(drawing);
        case GraphFormat::Graphml: return graphml_text(drawing);
    }
    return {};
}

std::string palette_hex(int colour) {
    const Rgb rgb = kPalette[static_cast<unsigned>(colour) & 15];
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb.r, rgb.g, rgb.b);
    return text;
}

}  // namespace platform
