// SPDX-License-Identifier: MIT
// The graph files the page cannot have: DOT is cgraph's and GraphML's reader is Boost.Graph's
// compiled library, neither built for the browser. Each says so, and names what works there.
#include <string>

#include "platform/graphfiles/dot.h"
#include "platform/graphfiles/graphml_read.h"

namespace platform {

Graph read_dot(const std::string&, const std::string& name) {
    throw GraphError(name + ": DOT files cannot be read in the page; DIMACS files can");
}

std::string dot_text(const SavedDrawing&) {
    throw GraphError("DOT files cannot be written in the page; DIMACS and GraphML files can");
}

Graph read_graphml(const std::string&, const std::string& name) {
    throw GraphError(name + ": GraphML files cannot be read in the page; DIMACS files can");
}

}  // namespace platform
