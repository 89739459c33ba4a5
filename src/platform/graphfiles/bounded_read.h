// SPDX-License-Identifier: MIT
// A graph file read where what it may cost is bounded whatever it holds: the libraries' readers
// cannot be stopped from inside (a failed allocation is fatal to cgraph), so the bound holds
// from outside them, in a child process under memory and processor limits.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform {

// What reading and placing one graph file may take, beyond what the program itself holds.
constexpr int kReadMemoryMiB = 512;
constexpr int kReadSeconds = 5;  // of processor time

// What a run says of the graph file at path once reading it met the memory bound, in every build.
inline std::string memory_bound_met(const std::string& path) {
    return path + ": needs more than " + std::to_string(kReadMemoryMiB) + " MiB of memory to read (not read)";
}

// The text read(), which may throw GraphError, makes of the graph file at path, made in a child
// process held to those limits (under the sanitizers, whose shadow memory passes any bound, to
// the time alone). Nothing once stop() is true, which it is asked while the child works, and
// which ends the child at once. Throws GraphError naming path when read() threw or a limit was met.
std::optional<std::string> read_bounded(const std::string& path, const std::function<std::string()>& read,
                                        const std::function<bool()>& stop);

}  // namespace platform
