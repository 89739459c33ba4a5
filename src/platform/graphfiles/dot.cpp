// SPDX-License-Identifier: MIT
// DOT graph files through Graphviz's cgraph: it keeps the vertices in the file's order and
// names the line of a syntax error, which Boost's reader (vertices by name) does not.
#include "platform/graphfiles/dot.h"

#include "platform/base/framebuffer.h"

#include <graphviz/cgraph.h>
#include <cctype>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <tuple>

#include "platform/base/printable.h"
#include "platform/graphfiles/dot_scan.h"

namespace platform {

namespace {

// pos has y upwards; the screen downwards.
constexpr double kScreenHeight = kHeight;

std::string errors;  // what cgraph reported while reading: any error or warning fails it

int keep_error(char* message) {
    errors += message;
    return 0;
}

// cgraph's "Error: syntax error in line 4 near '}'" as "NAME:4: syntax error near '}'".
std::string error_message(const std::string& name) {
    std::string text = errors.substr(0, errors.find('\n'));
    if (text.starts_with("Error: ")) text.erase(0, 7);
    if (text.starts_with("Warning: ")) text.erase(0, 9);
    if (text.empty()) text = "no graph in it";
    const size_t in_line = text.find(" in line ");
    if (in_line != std::string::npos) {
        const size_t digits = in_line + 9;
        size_t end = digits;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end > digits) {
            const std::string line = text.substr(digits, end - digits);
            if (text.compare(end, 9, " of input") == 0) end += 9;  // "… '1a' in line 1 of input splits …"
            return name + ":" + line + ": " + shown(text.substr(0, in_line) + text.substr(end), 120);
        }
    }
    return name + ": " + shown(text, 120);
}

// "X,Y", "X,Y!" or "X,Y,Z" in points.
std::optional<Position> position(const char* pos) {
    double x = 0, y = 0;
    char after = 0;
    const int got = std::sscanf(pos, " %lf , %lf %c", &x, &y, &after);
    if (got < 2 || (got == 3 && after != '!' && after != ',') || std::isnan(x) || std::isnan(y)) return std::nullopt;
    return Position{x, kScreenHeight - y};
}

// The position as the file gives it within kMaxCoordinate of 0.
bool within_bounds(Position p) {
    return std::abs(p.x) <= kMaxCoordinate && std::abs(kScreenHeight - p.y) <= kMaxCoordinate;
}

// Closes the graph however the reading ends.
struct Closing {
    Agraph_t* graph;
    ~Closing() {
        if (graph) agclose(graph);
    }
};

}  // namespace

bool starts_as_dot(std::string_view start) {
    for (;;) {
        const size_t first = start.find_first_not_of(" \t\r\n\f\v");
        if (first == std::string_view::npos) return false;
        start.remove_prefix(first);
        size_t end;  // the comment's last character
        if (start.starts_with("//") || start.starts_with('#')) {
            end = start.find('\n');
        } else if (start.starts_with("/*")) {
            end = start.find("*/", 2);
            if (end != std::string_view::npos) end++;
        } else {
            break;
        }
        if (end == std::string_view::npos) return false;
        start.remove_prefix(end + 1);
    }
    std::string word;
    for (char c : start.substr(0, 8)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') break;
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return word == "strict" || word == "graph" || word == "digraph";
}

Graph read_dot(const std::string& text, const std::string& name) {
    if (text.find('\0') != std::string::npos) throw GraphError(name + ": a NUL byte, not DOT text");
    const std::string scanned = scan_dot(text, name);
    errors.clear();
    const agerrlevel_t level = agseterr(AGWARN);  // warnings too reach keep_error, not a file of cgraph's
    agseterrf(keep_error);
    agreadline(1);
    Closing dot{agmemread(scanned.c_str())};
    agseterrf(nullptr);
    agseterr(level);
    // A parser that gave up part way (out of stack, say) still hands back what it had read.
    if (!dot.graph || !errors.empty()) throw GraphError(error_message(name));
    Agraph_t* g = dot.graph;
    const int n = agnnodes(g);
    if (n > kMaxGraphVertices)
        throw GraphError(name + ": " + std::to_string(n) + " vertices, more than the " +
                         std::to_string(kMaxGraphVertices) + " a drawing holds");

    Graph graph;
    graph.n = n;
    graph.directed = agisdirected(g);
    std::map<Agnode_t*, int> index;
    bool all_placed = true;
    for (Agnode_t* node = agfstnode(g); node; node = agnxtnode(g, node)) {
        const int i = static_cast<int>(index.size());
        index[node] = i;
        // Its label, or its id where it has none or the label stands for the id.
        const char* label = agget(node, const_cast<char*>("label"));
        name_vertex(&graph, i, label && *label && std::string_view(label) != "\\N" ? label : agnameof(node), name);
        const char* colour = agget(node, const_cast<char*>("colour"));
        if (colour && *colour) colour_vertex(&graph, i, colour, name, ColourOf::MaybeAnothers);
        const char* pos = agget(node, const_cast<char*>("pos"));
        if (!pos || !*pos) {
            all_placed = false;
            continue;
        }
        const std::optional<Position> at = position(pos);
        if (!at)
            throw GraphError(name + ": vertex '" + shown(agnameof(node)) + "' has pos '" + shown(pos) + "', not 'X,Y'");
        if (!within_bounds(*at))
            throw GraphError(name + ": vertex '" + shown(agnameof(node)) + "' has pos '" + shown(pos) +
                             "', outside -1e9 ... 1e9");
        graph.positions.resize(n);
        graph.positions[i] = *at;
    }
    if (!all_placed) graph.positions.clear();

    // The edges in the order the file gives them.
    std::vector<std::tuple<IDTYPE, Agnode_t*, Agnode_t*>> edges;
    for (Agnode_t* node = agfstnode(g); node; node = agnxtnode(g, node))
        for (Agedge_t* e = agfstout(g, node); e; e = agnxtout(g, e))
            edges.emplace_back(static_cast<IDTYPE>(AGSEQ(e)), agtail(e), aghead(e));
    std::sort(edges.begin(), edges.end());
    for (auto& [seq, tail, head] : edges)
        if (!add_edge(&graph, index[tail], index[head]))
            throw GraphError(name + ": vertex '" + shown(agnameof(tail)) + "' has an edge to itself");
    return graph;
}

std::string dot_text(const SavedDrawing& drawing) {
    Closing dot{agopen(const_cast<char*>("rediruv"), Agundirected, nullptr)};
    Agraph_t* g = dot.graph;
    auto attribute = [&](int kind, const char* key, const char* fallback) {
        return agattr(g, kind, const_cast<char*>(key), const_cast<char*>(fallback));
    };
    Agsym_t* left_out = attribute(AGRAPH, "left_out", "0");
    agxset(g, left_out, const_cast<char*>(std::to_string(drawing.left_out).c_str()));
    // Circles of the screen's size at 72 points an inch, so neato -n draws what the screen shows.
    attribute(AGNODE, "shape", "circle");
    attribute(AGNODE, "width", "0.47");
    attribute(AGNODE, "fixedsize", "true");
    Agsym_t* pos = attribute(AGNODE, "pos", "");
    Agsym_t* colour = attribute(AGNODE, "colour", "");
    Agsym_t* fill = attribute(AGNODE, "fillcolor", "");
    Agsym_t* style = attribute(AGNODE, "style", "");
    // A label only where a vertex has a name; the others show their id, the number.
    const bool named =
        std::any_of(drawing.names.begin(), drawing.names.end(), [](const std::string& name) { return !name.empty(); });
    Agsym_t* label = named ? attribute(AGNODE, "label", "\\N") : nullptr;
    std::vector<Agnode_t*> nodes;
    for (size_t i = 0; i < drawing.vertices.size(); ++i) {
        const SavedVertex& v = drawing.vertices[i];
        Agnode_t* node = agnode(g, const_cast<char*>(std::to_string(i + 1).c_str()), 1);
        nodes.push_back(node);
        const std::string at = std::to_string(v.x) + "," + std::to_string(static_cast<int>(kScreenHeight) - v.y);
        agxset(node, pos, const_cast<char*>(at.c_str()));
        if (!drawing.name(i).empty()) agxset(node, label, const_cast<char*>(drawing.name(i).c_str()));
        if (v.colour >= 0) {
            agxset(node, colour, const_cast<char*>(std::to_string(v.colour).c_str()));
            agxset(node, fill, const_cast<char*>(palette_hex(v.colour).c_str()));
            agxset(node, style, const_cast<char*>("filled"));
        }
    }
    // Each edge from its later vertex: cgraph writes a node before the first edge that leads to
    // it, so edges to later vertices would bring those forward and change their numbers.
    for (auto [u, v] : drawing.edges) agedge(g, nodes[v], nodes[u], nullptr, 1);

    char* buffer = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    if (!out) throw GraphError(std::string("no memory for the DOT text"));
    agwrite(g, out);
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

}  // namespace platform
