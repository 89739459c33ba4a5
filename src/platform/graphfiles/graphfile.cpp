// SPDX-License-Identifier: MIT
// Graph files: the format of a file, its reading and the writing of a drawing, handed to the
// format's own file by the table of formats (formats.def).
#include "platform/graphfiles/graphfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>

#include "platform/base/framebuffer.h"
#include "platform/base/numbers.h"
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

// What the table's rows give the graph files: the reading, writing and recognition of each
// format, in the order of GraphFormat's values.
struct FormatFiles {
    GraphFormat format;
    bool (*recognised)(std::string_view start);
    Graph (*read)(const std::string& text, const std::string& name);
    std::string (*written)(const SavedDrawing& drawing);
};

constexpr FormatFiles kFiles[] = {
#define GRAPH_FORMAT(value, name, usage, recognised, reader, writer, ...) \
    {GraphFormat::value, recognised,                                      \
     [](const std::string& text, const std::string& file) { return reader(text, file); }, writer},
#include "platform/graphfiles/formats.def"
#undef GRAPH_FORMAT
};

const FormatFiles& files_of(GraphFormat format) { return kFiles[static_cast<size_t>(format)]; }

// A file whose name says nothing, by its first word on: the format that recognises it.
std::optional<GraphFormat> format_of_text(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    text.remove_prefix(first == std::string_view::npos ? text.size() : first);
    for (const FormatFiles& f : kFiles)
        if (f.recognised(text)) return f.format;
    return std::nullopt;
}

// The formats read, for a file of none of them: "DIMACS (.col, .dimacs), DOT (.dot, .gv) or ...".
std::string formats_read() {
    std::string text;
    for (const format_names::Row& f : format_names::kRows) {
        if (!text.empty()) text += &f == std::end(format_names::kRows) - 1 ? " or " : ", ";
        text += std::string(f.name) + " (";
        for (std::string_view e : f.extensions) text += (text.back() == '(' ? "." : ", .") + std::string(e);
        text += ")";
    }
    return text;
}

}  // namespace

bool add_edge(Graph* graph, int u, int v) {
    if (u == v) return false;
    const std::pair<int, int> edge = {std::min(u, v), std::max(u, v)};
    if (std::find(graph->edges.begin(), graph->edges.end(), edge) == graph->edges.end()) graph->edges.push_back(edge);
    return true;
}

void name_vertex(Graph* graph, int v, std::string_view name, const std::string& file) {
    if (name == std::to_string(v + 1) || name == "n" + std::to_string(v)) return;
    if (name.size() > kMaxNameBytes)
        throw GraphError(file + ": vertex " + std::to_string(v + 1) + " has the name '" + shown(name) +
                         "', longer than " + std::to_string(kMaxNameBytes) + " bytes");
    graph->names.resize(graph->n);
    graph->names[v] = name;
}

void colour_vertex(Graph* graph, int v, std::string_view colour, const std::string& file, ColourOf whose) {
    const size_t first = colour.find_first_not_of(" \t\r\n");
    const std::string_view word = first == std::string_view::npos
                                      ? std::string_view()
                                      : colour.substr(first, colour.find_last_not_of(" \t\r\n") + 1 - first);
    std::string why;
    // -1 is the GraphML writer's mark of a vertex drawn after the colouring, which has none.
    const std::optional<int64_t> number = word == "-1" ? -1 : bounded_number(word, kMaxColour, &why);
    if (!number && whose == ColourOf::MaybeAnothers) {
        graph->foreign_colours = true;
        return;
    }
    if (!number) throw GraphError(file + ": vertex " + std::to_string(v + 1) + "'s colour " + why);
    graph->colours.resize(graph->n, -1);
    graph->colours[v] = static_cast<int>(*number);
}

Graph read_graph_file(const std::string& path) {
    const std::string name = shown_path(path);
    std::string text = file_text(path, name);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // a UTF-8 mark, as editors on Windows write
    std::optional<GraphFormat> format = format_of_name(path);
    if (!format) format = format_of_text(text);
    if (!format) throw GraphError(name + ": not a graph file of a format read here: " + formats_read());
    return read_graph(text, name, *format);
}

Graph read_graph(const std::string& text, const std::string& name, GraphFormat format) {
    Graph graph = files_of(format).read(text, name);
    if (!graph.names.empty()) graph.names.resize(graph.n);  // a name for every vertex, named or not
    if (graph.foreign_colours) graph.colours.clear();
    if (!graph.colours.empty()) graph.colours.resize(graph.n, -1);
    return graph;
}

std::string graph_file_text(const SavedDrawing& drawing, GraphFormat format) {
    return files_of(format).written(drawing);
}

std::string palette_hex(int colour) {
    const Rgb rgb = kPalette[static_cast<unsigned>(colour) & 15];
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb.r, rgb.g, rgb.b);
    return text;
}

}  // namespace platform
