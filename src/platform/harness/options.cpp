// SPDX-License-Identifier: MIT
// The command line read by the table of options, the usage text written from it, and a
// script's settings merged into the run's.
#include "platform/harness/options.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "platform/base/printable.h"
#include "platform/graphfiles/graphfile.h"

namespace platform {

namespace {

// Each kind of row holds its own kind of field, and a script line sets a switch or a number.
constexpr bool rows_fit_their_kinds() {
    // Checked by the compiler over the whole table, so the std::get calls further down can pick a
    // field's type from its row's kind without a test of their own.
    for (const OptionRow& row : kOptionRows) {
        const bool file = row.kind == OptionKind::Input || row.kind == OptionKind::Output;
        const bool on = std::holds_alternative<bool Options::*>(row.field);
        // A number with no flag to it: only a script sets it.
        const bool scripted = std::holds_alternative<std::optional<int64_t> Options::*>(row.field);
        // A row is Input or Output exactly when its field is a string, which leaves int and
        // optional fields to Value rows.
        if (file != std::holds_alternative<std::string Options::*>(row.field)) return false;
        if ((row.kind == OptionKind::Switch) != on) return false;
        if (!row.script.empty() && !on && !scripted) return false;
        // A row lacks a flag exactly when its field is the optional number, and such a row must
        // have a script word, or nothing could set it.
        if (row.flag.empty() != scripted || (scripted && row.script.empty())) return false;
        // companion_of cuts the ending off the path to build the second name, so a companion
        // without an ending is refused.
        if (!row.companion.empty() && (row.kind != OptionKind::Output || row.ending.empty())) return false;
    }
    return true;
}
static_assert(rows_fit_their_kinds());

// The one input row a plain argument names: its index, or -1 unless exactly one input is so.
constexpr int positional_index() {
    int found = -1, count = 0;
    for (size_t i = 0; i < kOptionRows.size(); ++i)
        if (kOptionRows[i].positional) {
            if (kOptionRows[i].kind != OptionKind::Input) return -1;
            found = static_cast<int>(i);
            ++count;
        }
    return count == 1 ? found : -1;
}
static_assert(positional_index() >= 0, "exactly one input row is positional");
// The assertion above has to come first: an index of -1 would reach outside the table.
constexpr const OptionRow& kPositional = kOptionRows[positional_index()];

// Null when no row matches. Rows without a flag are passed over, so an empty argument cannot match
// the script-only row and parse_options can report it.
const OptionRow* flag_row(std::string_view flag) {
    const auto row = std::find_if(kOptionRows.begin(), kOptionRows.end(), [&](const OptionRow& r) {
        return !r.flag.empty() && (r.flag == flag || (!r.short_flag.empty() && r.short_flag == flag));
    });
    return row == kOptionRows.end() ? nullptr : &*row;
}

int parse_number(const OptionRow& row, const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text such as "3x", and from_chars takes no leading '+' or
    // space. With bounds 1 ... 8, "9" parses but is refused by the range, and the message names
    // both bounds.
    if (error != std::errc() || end != text.data() + text.size() || value < row.min || value > row.max)
        throw OptionError(std::string(row.flag) + " must be " + std::to_string(row.min) + " ... " +
                          std::to_string(row.max) + ", not '" + shown(text) + "'");
    return value;
}

}  // namespace

// The pointer is into the constant table, so it stays valid for the whole run. An empty word finds
// nothing, though many rows have an empty script word.
const OptionRow* script_option(std::string_view word) {
    const auto row = std::find_if(kOptionRows.begin(), kOptionRows.end(),
                                  [&](const OptionRow& r) { return !r.script.empty() && r.script == word; });
    return row == kOptionRows.end() ? nullptr : &*row;
}

// Only for Input and Output rows: on another kind std::get throws. The reference is into o and
// lasts no longer than o does.
const std::string& path_of(const OptionRow& row, const Options& o) {
    return o.*std::get<std::string Options::*>(row.field);
}

// With ending ".drat" and companion ".cnf", "out.drat" gives "out.cnf". A path without the ending
// gives an empty string.
std::string companion_of(const OptionRow& row, const Options& o) {
    const std::string& path = path_of(row, o);
    if (row.companion.empty() || !path.ends_with(row.ending)) return {};
    return path.substr(0, path.size() - row.ending.size()) + std::string(row.companion);
}

Options merged(Options o, const Options& script) {
    for (const OptionRow& row : kOptionRows) {
        if (row.script.empty()) continue;
        std::visit(
            [&](auto field) {
                // A script can turn a switch on but cannot turn off one the command line set.
                if constexpr (std::is_same_v<decltype(field), bool Options::*>) o.*field = o.*field || script.*field;
                else if (o.*field == Options{}.*field) o.*field = script.*field;
            },
            row.field);
    }
    return o;
}

Options parse_options(const std::vector<std::string>& args) {
    Options o;
    // Flags seen so far, by their long names; a plain argument is entered as the positional row's
    // flag, so it and that flag exclude each other in either order.
    std::set<std::string> given;
    std::string plain;  // the plain argument given, if any
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inline_value = false;
        // Only the first '=' splits, so "--save=a=b.col" gives the value "a=b.col". A plain file
        // name with '=' in it stays whole, as does a short flag.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.erase(eq);
            inline_value = true;
        }
        const OptionRow* row = flag_row(name);
        if (!row && name.empty()) throw OptionError("unexpected argument ''");
        // A lone "-" begins with a dash, so it is not taken as a plain file name and ends as an
        // unknown option.
        if (!row && name.rfind("-", 0) != 0) {
            const OptionRow& input = kPositional;
            if (!plain.empty())
                // Two names in one line: each cut shorter than a path alone is.
                throw OptionError("one file at most: '" + shown(plain, 100) + "', then '" + shown(name, 100) + "'");
            if (given.count(std::string(input.flag)))
                throw OptionError(std::string(input.flag) + " and '" + shown_path(name) + "' both name a file to open");
            given.insert(std::string(input.flag));
            plain = name;
            o.*std::get<std::string Options::*>(input.field) = name;
            continue;
        }
        if (!row) throw OptionError("unknown option '" + shown(name) + "'");
        // A second value would silently win over the first; a second flag is as likely a slip.
        if (row->kind == OptionKind::Switch) {
            if (inline_value) throw OptionError(name + " takes no value");
            // The row's flag is stored, not the word typed, so "-h --help" counts as given twice.
            if (!given.insert(std::string(row->flag)).second)
                throw OptionError(std::string(row->flag) + " given twice");
            o.*std::get<bool Options::*>(row->field) = true;
            continue;
        }
        if (!given.insert(name).second) {
            if (row->positional && !plain.empty())
                throw OptionError(name + " and '" + shown_path(plain) + "' both name a file to open");
            throw OptionError(name + " given twice");
        }
        if (!inline_value) {
            if (i + 1 >= args.size()) throw OptionError(name + " needs a value");
            // The next argument is taken whatever it looks like, a leading dash included, which
            // lets "-" be a value.
            value = args[++i];
        }
        // Catches both "--save=" and a separate empty argument; an empty string in the options
        // means the flag was not given.
        if (value.empty()) throw OptionError(name + " needs a value");
        if (const auto field = std::get_if<int Options::*>(&row->field)) {
            int& number = o.**field;
            number = parse_number(*row, value);
        } else {
            // A row with a flag never holds the optional number, so what is neither a switch nor
            // an int is a path.
            o.*std::get<std::string Options::*>(row->field) = value;
        }
    }
    // Headless, only a drawing the program makes is worth recording: the made session kept.
    if (!o.record.empty() && o.headless && o.open.empty())
        throw OptionError("--record needs the live mouse of a window, not --headless");
    if (!o.save.empty() && !format_of_name(o.save))
        throw OptionError(("--save '" + shown_path(o.save) + "': the name must end in ").append(kExtensionsInMessage));
    // The ending is tested first because path_of may be called on file rows only. A "-" fails here
    // for a row with an ending.
    for (const OptionRow& row : kOptionRows)
        if (!row.ending.empty() && !path_of(row, o).empty() && !path_of(row, o).ends_with(row.ending))
            throw OptionError(std::string(row.flag) + " '" + shown_path(path_of(row, o)) + "': the name must end in " +
                              std::string(row.ending));
    return o;
}

std::string usage() {
    const OptionRow& input = kPositional;
    std::string text = "usage: rediruv [options] [" + std::string(input.value_name) + "]\n", unexplained, script_lines;
    for (const OptionRow& row : kOptionRows) {
        // Before the test for a flag, so that a setting only a script gives still appears among
        // the script lines.
        if (!row.script.empty()) {
            script_lines += " | " + std::string(row.script);
            if (row.kind == OptionKind::Value) script_lines += " " + std::string(row.value_name);
        }
        if (row.flag.empty()) continue;
        if (row.usage.empty()) {
            unexplained += unexplained.empty() ? "  " : ", ";
            if (!row.short_flag.empty()) unexplained += std::string(row.short_flag) + ", ";
            unexplained += std::string(row.flag);
            continue;
        }
        std::string named = "  " + std::string(row.flag);
        if (!row.value_name.empty()) named += " " + std::string(row.value_name);
        // Pads to 19 characters, the length of "  --screenshot FILE", so the descriptions line up;
        // the max keeps a longer name from being cut.
        named.resize(std::max<size_t>(named.size(), 19), ' ');
        text += named + "  " + std::string(row.usage) + "\n";
    }
    return text + unexplained +
           "\n"
           "  a FILE alone is opened as " +
           std::string(input.flag) +
           " FILE does; a FILE written may be '-', standard output\n"
           "session script lines ('#' starts a comment):\n"
           "  move X Y | down | up | buttons N | wait MS | click X Y | shot FILE" +
           script_lines + " | end\n";
}

// The inverse of reading these settings from a script: a switch that is off or a number not set
// writes nothing, while a start of 0 is set and gives "start 0".
std::string script_lines(const Options& o) {
    std::string lines;
    for (const OptionRow& row : kOptionRows) {
        if (row.script.empty()) continue;
        if (const auto on = std::get_if<bool Options::*>(&row.field)) {
            if (o.**on) lines += std::string(row.script) + "\n";
        } else if (const auto& value = o.*std::get<std::optional<int64_t> Options::*>(row.field)) {
            lines += std::string(row.script) + " " + std::to_string(*value) + "\n";
        }
    }
    return lines;
}

}  // namespace platform
