// SPDX-License-Identifier: MIT
// Graph files: a graph read from DIMACS, DOT or GraphML, and a drawing written back as one.
// Each format has a file of its own; the table of formats (formats.def) chooses it.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/graphfiles/format.h"

namespace platform {

constexpr int kMaxGraphVertices = 30;  // what the drawing holds

// A graph file that cannot be used; what() is "FILE:LINE: reason" or "FILE: reason".
struct GraphError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How far from 0 a file's position may lie: far past any drawing, and near enough that the span
// of any two stays finite, so that scaling them into the drawing keeps their proportions.
constexpr double kMaxCoordinate = 1e9;

// A position as a file gives it, turned to the screen's orientation (y grows downwards).
struct Position {
    double x = 0, y = 0;
};

// How long a vertex's name may be: a label of a few lines, far under any line's bound.
constexpr size_t kMaxNameBytes = 256;

// A graph as its file gives it: vertices 0 ... n - 1 in the file's order.
struct Graph {
    int n = 0;
    std::vector<Position> positions;         // one per vertex, or none
    std::vector<std::string> names;          // one per vertex ("" for none), or none
    std::vector<std::pair<int, int>> edges;  // each once, smaller index first, in the file's order
    std::vector<int> colours;                // one colour number per vertex (-1 for none), or none
    bool directed = false;                   // the file's edges had directions, which are dropped
    bool foreign_colours = false;            // a colour of another tool's: the file carries none of ours
};

// Gathers a reader's edges: a repeated edge is kept once. False for a loop, which the reader
// reports with what it knows of where it stands.
bool add_edge(Graph* graph, int u, int v);

// Gives vertex v the name a file gives it, bytes as they are. A name that only numbers the
// vertex as the drawing does (v + 1) or as the GraphML writer does ("nV") is none. Throws
// GraphError "FILE: reason" for a name longer than kMaxNameBytes.
void name_vertex(Graph* graph, int v, std::string_view name, const std::string& file);

// The highest colour number a file may give a vertex: far past any colouring of 30 vertices.
constexpr int kMaxColour = 999;

// Gives vertex v the colour number a file gives it (DOT's and GraphML's colour, DIMACS's
// c rediruv colour, as the writers write them), blanks around it allowed; -1 (GraphML's for a
// vertex without one) is none. Anything but a whole number 0 ... kMaxColour or -1: where the
// colour is ours alone (DIMACS's comment line) throws GraphError "FILE: reason"; else (DOT's and
// GraphML's colour, which another tool may use for "red") the file carries no colouring of ours,
// and read_graph drops them all.
enum class ColourOf : uint8_t { Ours, MaybeAnothers };
void colour_vertex(Graph* graph, int v, std::string_view colour, const std::string& file, ColourOf whose);

// Reads the graph file at path: the format by its extension, else by its first words. Throws
// GraphError. A directed graph is read as undirected, which the caller says once the run starts
// (directed_note), so that a refused run says one line only.
Graph read_graph_file(const std::string& path);

// Reads text named name in messages as a file of format. Throws GraphError.
Graph read_graph(const std::string& text, const std::string& name, GraphFormat format);

// A vertex of the drawing: its centre on the screen and its colour number (-1: not coloured).
struct SavedVertex {
    int x = 0, y = 0, colour = -1;
};

// The drawing as "Colorea" reads it.
struct SavedDrawing {
    std::vector<SavedVertex> vertices;       // in the order of their numbers
    std::vector<std::pair<int, int>> edges;  // distinct, smaller index first
    int left_out = 0;                        // segments that make no edge
    std::vector<std::string> names;          // one per vertex ("" for none), or none

    // The name of vertex i, "" for none.
    std::string name(size_t i) const { return i < names.size() ? names[i] : std::string(); }
};

// The text of a graph file in format holding drawing.
std::string graph_file_text(const SavedDrawing& drawing, GraphFormat format);

// "#RRGGBB" of the palette colour a colour number is painted in (the ring's, past 15).
std::string palette_hex(int colour);

}  // namespace platform
