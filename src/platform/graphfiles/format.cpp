// SPDX-License-Identifier: MIT
// The graph file formats by name, and the note for a directed graph.
#include "platform/graphfiles/format.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace platform {

namespace {

struct FormatName {
    GraphFormat format;
    std::string_view name;
    std::string_view usage;  // its files as the usage names them, or nothing
    std::initializer_list<std::string_view> extensions;
};

const FormatName kNames[] = {
#define GRAPH_FORMAT(value, name, usage, recognised, read, written, ...) \
    {GraphFormat::value, name, usage, {__VA_ARGS__}},
#include "platform/graphfiles/formats.def"
#undef GRAPH_FORMAT
};

}  // namespace

std::optional<GraphFormat> format_of_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const size_t dot = base.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    std::string extension = base.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const FormatName& f : kNames)
        if (std::find(f.extensions.begin(), f.extensions.end(), extension) != f.extensions.end()) return f.format;
    return std::nullopt;
}

std::string formats_in_usage() {
    std::string out;
    for (const FormatName& f : kNames) {
        if (!out.empty()) out += ", ";
        out += f.name;
        if (!f.usage.empty()) out.append(" ").append(f.usage);
    }
    return out;
}

std::string extensions_in_message() {
    std::vector<std::string_view> all;
    for (const FormatName& f : kNames) all.insert(all.end(), f.extensions);
    std::string out;
    for (size_t i = 0; i < all.size(); i++) {
        if (i > 0) out += i + 1 == all.size() ? " or " : ", ";
        out.append(".").append(all[i]);
    }
    return out;
}

std::string directed_note(const std::string& name) { return name + ": a directed graph, read as undirected"; }

}  // namespace platform
