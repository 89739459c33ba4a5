// SPDX-License-Identifier: MIT
// The graph file formats by name, from the rows of formats.def without their functions, so that
// the page's program links them without the readers; and the note for a directed graph.
#include "platform/graphfiles/format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string_view>

namespace platform {

namespace {

namespace extensions {
#define GRAPH_FORMAT(value, name, usage, recognised, read, written, ...) \
    constexpr std::string_view value[] = {__VA_ARGS__};
#include "platform/graphfiles/formats.def"
#undef GRAPH_FORMAT
}  // namespace extensions

struct FormatName {
    GraphFormat format;
    std::string_view name;
    std::string_view usage;  // its files as the usage names them, or nothing
    std::span<const std::string_view> extensions;
};

constexpr FormatName kNames[] = {
#define GRAPH_FORMAT(value, name, usage, ...) {GraphFormat::value, name, usage, extensions::value},
#include "platform/graphfiles/formats.def"
#undef GRAPH_FORMAT
};

// The text that words(out) gives, out(piece) a piece at a time, made while compiling and ended
// by a NUL: the lists cost the page's first load their characters only.
template <auto words>
constexpr auto kText = [] {
    constexpr size_t size = [] {
        size_t n = 1;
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

constexpr auto kUsageWords = [](auto out) {
    for (const FormatName& f : kNames) {
        if (&f != kNames) out(", ");
        out(f.name);
        if (!f.usage.empty()) out(" ");
        out(f.usage);
    }
};

constexpr auto kExtensionWords = [](auto out) {
    size_t left = 0;
    for (const FormatName& f : kNames) left += f.extensions.size();
    for (const FormatName& f : kNames)
        for (std::string_view e : f.extensions) {
            out(".");
            out(e);
            --left;
            out(left > 1 ? ", " : left == 1 ? " or " : "");
        }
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
        for (std::string_view e : f.extensions)
            if (e == extension) return f.format;
    return std::nullopt;
}

const char* formats_in_usage() { return kText<kUsageWords>.data(); }

const char* extensions_in_message() { return kText<kExtensionWords>.data(); }

std::string directed_note(const std::string& name) { return name + ": a directed graph, read as undirected"; }

}  // namespace platform
