// SPDX-License-Identifier: MIT
// libFuzzer target over the command-line parser. The input is the arguments, each ended by a
// NUL byte (no argument can hold one). Any arguments end in options a run can start from, or in
// one short printable error line; never a crash or an access outside a buffer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphfiles/graphfile.h"
#include "platform/harness/options.h"

namespace {

constexpr size_t kLongestMessage = 1024;

[[noreturn]] void broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_options: %s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (size_t i = 0; i < size; i++) {
        if (data[i] == '\0') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    if (!arg.empty()) args.push_back(arg);

    platform::Options o;
    try {
        o = platform::parse_options(args);
    } catch (const platform::OptionError& e) {
        const std::string what = e.what();
        if (what.empty()) broken("empty message", "");
        if (what.size() > kLongestMessage) broken("message too long", what.substr(0, 80));
        for (unsigned char c : what)
            if (c < 32 || c > 126) broken("message not one printable line", what);
        return 0;
    }
    if (o.scale < 0 || o.scale > 8) broken("scale out of range", std::to_string(o.scale));
    if (o.headless && !o.record.empty() && o.open.empty()) broken("recording without a window accepted", o.record);
    if (!o.save.empty() && !platform::format_of_name(o.save)) broken("a graph file of no format accepted", o.save);
    return 0;
}
