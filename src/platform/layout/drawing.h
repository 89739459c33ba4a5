// SPDX-License-Identifier: MIT
// The session that draws an opened graph as a user would, as script text.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/layout/layout.h"

namespace platform {

// Script text drawing layout: a click on "Nodo", one per vertex, "Nodo" again (and twice
// more wherever a vertex shares a row or a column with the one before it, which the vertex mode
// would refuse); then per segment a click on "Arista" and one on each end. source names the
// graph file in its first line.
std::string drawing_session(const GraphLayout& layout, const std::string& source);

// The session that draws the graph file at path: read, placed and made a session of, named in
// messages as shown_path names it; whether its graph was directed (read as undirected, which
// the run says once it starts: directed_note); its vertices' names; and the colouring the file
// gives with the edges it is checked against. Throws GraphError.
struct GraphFileSession {
    std::string script;
    bool directed = false;
    std::vector<std::string> names;          // one per vertex ("" for none), or none
    std::vector<int> colours;                // one per vertex (-1 for none), or none
    std::vector<std::pair<int, int>> edges;  // the file's, smaller index first
};
GraphFileSession graph_file_session(const std::string& path);

}  // namespace platform
