// SPDX-License-Identifier: MIT
// The graph file formats by name, and the note for a directed graph.
#include "platform/graphfiles/format.h"

#include <algorithm>
#include <cctype>

namespace platform {

std::optional<GraphFormat> format_of_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // Only the part after the last slash counts, so the dot of a directory, as in "a.dot/graph",
    // names no format.
    const std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const size_t dot = base.find_last_of('.');
    // A name whose only dot comes first, such as ".dot", has no extension; read_graph_file then
    // goes by the text.
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    std::string extension = base.substr(dot + 1);
    // The lambda takes unsigned char because tolower is undefined for a negative char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const format_names::Row& f : format_names::kRows)
        for (std::string_view e : f.extensions)
            if (e == extension) return f.format;
    return std::nullopt;
}

std::string directed_note(const std::string& name) { return name + ": a directed graph, read as undirected"; }

}  // namespace platform
