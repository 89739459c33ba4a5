// SPDX-License-Identifier: MIT
// The graph file formats, and the one a file's name names.
#pragma once
#include <optional>
#include <string>

namespace platform {

enum class GraphFormat { Dimacs, Dot, Graphml };

// The format a file name's extension names: .col, .dimacs; .dot, .gv; .graphml.
std::optional<GraphFormat> format_of_name(const std::string& path);

}  // namespace platform
