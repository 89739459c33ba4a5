// SPDX-License-Identifier: MIT
// A read in a child process under the reading bounds: its text or its error comes back, a limit
// met is said in one line naming the file, and a stop ends the child at once.
#include "platform/graphfiles/bounded_read.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "platform/graphfiles/graphfile.h"

namespace {

using platform::GraphError;
using platform::read_bounded;

const auto kNever = [] { return false; };

std::string message_of(const std::function<std::string()>& read) {
    try {
        read_bounded("g.dot", read, kNever);
    } catch (const GraphError& e) {
        return e.what();
    }
    return "(read)";
}

TEST(BoundedRead, TheChildsTextOrErrorComesBack) {
    const std::string big(1 << 20, 'x');  // more than a pipe holds at once
    EXPECT_EQ(read_bounded(
                  "g.dot", [&big] { return big; }, kNever),
              big);
    EXPECT_EQ(read_bounded(
                  "g.dot", [] { return std::string(); }, kNever),
              "");
    EXPECT_EQ(message_of([]() -> std::string { throw GraphError("g.dot:3: syntax error near '}'"); }),
              "g.dot:3: syntax error near '}'");
}

TEST(BoundedRead, ALimitMetIsSaidNamingTheFile) {
    const std::string memory = "g.dot: needs more than 512 MiB of memory to read (not read)";
    EXPECT_EQ(message_of([]() -> std::string { throw std::bad_alloc(); }), memory);
    // A reader that falls over a failed allocation instead of throwing.
    EXPECT_EQ(message_of([]() -> std::string { std::abort(); }), memory);
    EXPECT_EQ(message_of([]() -> std::string {
                  volatile unsigned long spins = 0;
                  for (;;) spins = spins + 1;
              }),
              "g.dot: takes more than 5 s of processor time to read (not read)");
}

TEST(BoundedRead, AStopEndsTheChildAtOnce) {
    const auto begun = std::chrono::steady_clock::now();
    int asked = 0;
    const std::optional<std::string> text = read_bounded(
        "g.dot",
        [] {
            pause();  // a FIFO that never opens
            return std::string("read");
        },
        [&asked] { return ++asked > 3; });
    EXPECT_FALSE(text.has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(3));
}

}  // namespace
