// SPDX-License-Identifier: MIT
// The graph file formats, the one a file's name names, and what a run says of a directed one:
// what the options and the run's start need in every build, before any graph is read.
#pragma once
#include <optional>
#include <string>

namespace platform {

enum class GraphFormat { Dimacs, Dot, Graphml };

// The format a file name's extension names: .col, .dimacs; .dot, .gv; .graphml.
std::optional<GraphFormat> format_of_name(const std::string& path);

// "NAME: a directed graph, read as undirected".
std::string directed_note(const std::string& name);

}  // namespace platform
