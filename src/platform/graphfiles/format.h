// SPDX-License-Identifier: MIT
// The graph file formats (formats.def), the one a file's name names, and what a run says of a
// directed one: what the options and the run's start need in every build, before any graph is
// read. The rows' names only, without their functions, so that the page's program has them
// without the readers.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

namespace format_names {

namespace extensions {
#define GRAPH_FORMAT(value, name, usage, recognised, read, written, ...) \
    inline constexpr std::string_view value[] = {__VA_ARGS__};
#include "platform/graphfiles/formats.def"
#undef GRAPH_FORMAT
}  // namespace extensions

struct Row {
    GraphFormat format;
    std::string_view name;
    std::string_view usage;  // its files as the usage names them, or nothing
    std::span<const std::string_view> extensions;
};

inline constexpr Row kRows[] = {
#define GRAPH_FORMAT(value, name, usage, ...) {GraphFormat::value, name, usage, extensions::value},
#include "platform/graphfiles/formats.def"
#undef GRAPH_FORMAT
};

// The text that words(out) gives, out(piece) a piece at a time, made while compiling: a list
// costs the program its characters only.
template <auto words>
inline constexpr auto kText = [] {
    constexpr size_t size = [] {
        size_t n = 0;
        words([&](std::string_view piece) { n += piece.size(); });
        return n;
    }();
    std::array<char, size> text{};
    size_t at = 0;
    words([&](std::string_view piece) {
        for (char c : piece) text[at++] = c;
    });
    return text;
}();

inline constexpr auto kUsageWords = [](auto out) {
    for (const Row& f : kRows) {
        if (&f != kRows) out(", ");
        out(f.name);
        if (!f.usage.empty()) out(" ");
        out(f.usage);
    }
};

inline constexpr auto kExtensionWords = [](auto out) {
    size_t left = 0;
    for (const Row& f : kRows) left += f.extensions.size();
    for (const Row& f : kRows)
        for (std::string_view e : f.extensions) {
            out(".");
            out(e);
            --left;
            out(left > 1 ? ", " : left == 1 ? " or " : "");
        }
};

}  // namespace format_names

// The formats as the usage names them: "DIMACS .col, DOT .dot/.gv, GraphML".
inline constexpr std::string_view kFormatsInUsage{format_names::kText<format_names::kUsageWords>.data(),
                                                  format_names::kText<format_names::kUsageWords>.size()};

// Every extension a saved file may end in: ".col, .dimacs, .dot, .gv or .graphml".
inline constexpr std::string_view kExtensionsInMessage{format_names::kText<format_names::kExtensionWords>.data(),
                                                       format_names::kText<format_names::kExtensionWords>.size()};

// The format a file name's extension names, whatever its case.
std::optional<GraphFormat> format_of_name(const std::string& path);

// "NAME: a directed graph, read as undirected".
std::string directed_note(const std::string& name);

}  // namespace platform
