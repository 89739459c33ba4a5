// SPDX-License-Identifier: MIT
// The graph file formats (formats.def), the one a file's name names, and what a run says of a
// directed one: what the options and the run's start need in every build, before any graph is
// read.
#pragma once
#include <optional>
#include <string>

namespace platform {

enum class GraphFormat {
#define GRAPH_FORMAT(value, ...) value,
#include "platform/graphfiles/formats.def"
#undef GRAPH_FORMAT
};

// Every format, in the order of the table.
inline constexpr GraphFormat kGraphFormats[] = {
#define GRAPH_FORMAT(value, ...) GraphFormat::value,
#include "platform/graphfiles/formats.def"
#undef GRAPH_FORMAT
};

// The format a file name's extension names, whatever its case.
std::optional<GraphFormat> format_of_name(const std::string& path);

// The formats as the usage names them: "DIMACS .col, DOT .dot/.gv, GraphML".
const char* formats_in_usage();

// Every extension a saved file may end in: ".col, .dimacs, .dot, .gv or .graphml".
const char* extensions_in_message();

// "NAME: a directed graph, read as undirected".
std::string directed_note(const std::string& name);

}  // namespace platform
