// SPDX-License-Identifier: MIT
// The command line: --replay, --record, --headless, --screenshot, --scale, --exact, --open,
// --save, --help, --version.
#include "platform/harness/options.h"

#include <charconv>
#include <set>

#include "platform/base/printable.h"
#include "platform/graphfiles/graphfile.h"

namespace platform {

namespace {

constexpr int kMaxScale = 8;

int parse_scale(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxScale)
        throw OptionError("--scale must be 1 ... " + std::to_string(kMaxScale) + ", not '" + shown(text) + "'");
    return value;
}

}  // namespace

Options parse_options(const std::vector<std::string>& args) {
    Options o;
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inline_value = false;
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.erase(eq);
            inline_value = true;
        }
        // A second value would silently win over the first; a second flag is as likely a slip.
        auto once = [&](const std::string& option) {
            if (!given.insert(option).second) throw OptionError(option + " given twice");
        };
        auto take_value = [&]() -> std::string {
            once(name);
            if (!inline_value) {
                if (i + 1 >= args.size()) throw OptionError(name + " needs a value");
                value = args[++i];
            }
            if (value.empty()) throw OptionError(name + " needs a value");
            return value;
        };
        auto flag = [&](const std::string& option) {
            if (inline_value) throw OptionError(name + " takes no value");
            once(option);
            return true;
        };
        if (name == "--headless") o.headless = flag(name);
        else if (name == "--help" || name == "-h") o.help = flag("--help");
        else if (name == "--version") o.version = flag(name);
        else if (name == "--exact") o.exact = flag(name);
        else if (name == "--replay") o.replay = take_value();
        else if (name == "--record") o.record = take_value();
        else if (name == "--screenshot") o.screenshot = take_value();
        else if (name == "--open") o.open = take_value();
        else if (name == "--save") o.save = take_value();
        else if (name == "--scale") o.scale = parse_scale(take_value());
        else if (name.rfind("-", 0) == 0) throw OptionError("unknown option '" + shown(name) + "'");
        else throw OptionError("unexpected argument '" + shown_path(name) + "'");
    }
    // Headless, only a drawing the program makes is worth recording: the made session kept.
    if (!o.record.empty() && o.headless && o.open.empty())
        throw OptionError("--record needs the live mouse of a window, not --headless");
    if (!o.save.empty() && !format_of_name(o.save))
        throw OptionError(("--save '" + shown_path(o.save) + "': the name must end in ").append(kExtensionsInMessage));
    return o;
}

std::string usage() {
    std::string text =
        "usage: rediruv [options]\n"
        "  --replay FILE      play a session script (then the live mouse takes over)\n"
        "  --record FILE      write what the mouse does as a session script\n"
        "  --headless         no window, virtual clock; the run ends with the script\n"
        "  --screenshot FILE  write the last screen as a PNG when the run ends\n"
        "  --scale N          window scale 1 ... 8 (default: the largest up to 3 that fits)\n"
        "  --exact            \"Colorea\" also finds the chromatic number and paints it\n"
        "  --open FILE        draw a graph file first (";
    text += kFormatsInUsage;
    text +=
        ")\n"
        "  --save FILE        write the drawing as a graph file when the run ends (by its extension)\n"
        "  --help, --version\n"
        "  a FILE written may be '-', standard output\n"
        "session script lines ('#' starts a comment):\n"
        "  move X Y | down | up | buttons N | wait MS | click X Y | shot FILE | start SECONDS | exact | end\n";
    return text;
}

}  // namespace platform
