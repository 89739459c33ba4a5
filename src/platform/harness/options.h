// SPDX-License-Identifier: MIT
// The command line.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

struct Options {
    bool headless = false;
    int scale = 0;  // 0: fit the desktop
    std::string replay, record, screenshot;
    std::string open, save;  // a graph file drawn first; the drawing written as one at the end
    bool exact = false;      // "Colorea" ends with the chromatic number
    bool help = false, version = false;
};

// A command line that cannot be used; what() is one line for stderr.
struct OptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name; throws OptionError.
Options parse_options(const std::vector<std::string>& args);

// The --help text.
std::string usage();

}  // namespace platform
