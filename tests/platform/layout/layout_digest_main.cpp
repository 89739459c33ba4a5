// SPDX-License-Identifier: MIT
// Prints "NAME: DIGEST" for each graph of the digest table: built by another compiler (or for the
// page) to show that it lays every graph out as the test build does.
#include <cstdio>

#include "platform/layout/layout_digest.h"

int main() {
    for (const DigestGraph& g : digest_graphs())
        std::printf("%s: %s\n", g.name.c_str(), layout_digest(g.graph).c_str());
    return 0;
}
