// SPDX-License-Identifier: MIT
// The graph-file readers alone, as `--open` runs them, built without the sanitizers (whose
// shadow memory no `ulimit -v` holds), so that a test can bound what reading a file costs:
//   read_graph FILE   prints "N vertices, M edges" and exits 0, or the one line and 2.
#include <cstdio>

#include "platform/graphfiles/graphfile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_graph FILE\n");
        return 2;
    }
    try {
        const platform::Graph graph = platform::read_graph_file(argv[1]);
        std::printf("%d vertices, %zu edges\n", graph.n, graph.edges.size());
        return 0;
    } catch (const platform::GraphError& e) {
        std::fprintf(stderr, "rediruv: %s\n", e.what());
        return 2;
    }
}
