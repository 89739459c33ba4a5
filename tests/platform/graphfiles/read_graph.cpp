// SPDX-License-Identifier: MIT
// The graph-file readers alone, as `--open` runs them, built without the sanitizers (whose
// shadow memory no `ulimit -v` holds), so that a test can bound what reading a file costs:
//   read_graph FILE             prints "N vertices, M edges" and exits 0, or the one line and 2;
//   read_graph --bounded FILE   the same, read within the reading bounds, and then the most
//                               memory the reader held, "peak N KiB", on standard error.
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/graphfiles/bounded_read.h"
#include "platform/graphfiles/graphfile.h"

namespace {

std::string counts(const std::string& path) {
    const platform::Graph graph = platform::read_graph_file(path);
    return std::to_string(graph.n) + " vertices, " + std::to_string(graph.edges.size()) + " edges\n";
}

}  // namespace

int main(int argc, char** argv) {
    const bool bounded = argc == 3 && std::strcmp(argv[1], "--bounded") == 0;
    if (argc != 2 && !bounded) {
        std::fprintf(stderr, "usage: read_graph [--bounded] FILE\n");
        return 2;
    }
    const std::string path = argv[argc - 1];
    int status = 0;
    try {
        const std::optional<std::string> text = bounded
                                                    ? platform::read_bounded(
                                                          path, [&path] { return counts(path); }, [] { return false; })
                                                    : counts(path);
        std::fputs(text->c_str(), stdout);
    } catch (const platform::GraphError& e) {
        std::fprintf(stderr, "rediruv: %s\n", e.what());
        status = 2;
    }
    if (bounded) {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        std::fprintf(stderr, "peak %ld KiB\n", usage.ru_maxrss);
    }
    return status;
}
