// SPDX-License-Identifier: MIT
// Session scripts read: a script's lines parsed into its actions, from text or from its file,
// and a replay put after the drawing of an opened graph.
#include "platform/harness/script_parser.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/base/framebuffer.h"
#include "platform/base/numbers.h"
#include "platform/base/printable.h"
#include "platform/harness/replay_cost.h"

namespace platform {

namespace {

// Reads a script a line at a time into its actions.
class Parser {
public:
    // exact: the run colours as with --exact, whatever the lines say.
    Parser(const std::string& name, bool exact) : cost_(exact) { script_.name = name; }
    // The lines to come follow drawing, played at once: its actions come first, the lines' time
    // and cost count on from its end, and a refusal for either says so.
    Parser(const std::string& name, bool exact, Script drawing) : Parser(name, exact) {
        script_.actions = std::move(drawing.actions);
        for (const ScriptAction& action : script_.actions) cost_.add(action);
        t_ = script_.unpaced_until = drawing.end;
        bound_ = "after the drawing of " + drawing.name + ", ";
    }

    // One line, without its newline.
    void line(std::string_view text) {
        ++line_;
        // A name must not end early for the file system (`shot victim.mouse<NUL>.png`).
        if (text.find('\0') != std::string_view::npos) fail("a NUL byte in the line");
        if (line_ == 1 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 mark
        if (auto hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        words_ = split_words(text, word_);
        if (words_ > 0) parse();
    }

    Script finish() {
        script_.end = t_;
        return std::move(script_);
    }

private:
    void parse() {
        using K = ScriptAction::Kind;
        const std::string_view word = word_[0];
        auto add = [&](K kind) -> ScriptAction& {
            ScriptAction& action = script_.actions.emplace_back();
            action.kind = kind;
            action.at = t_;
            return action;
        };
        if (script_.ends_in_wait) fail("nothing may follow 'end'");
        const size_t actions = script_.actions.size();
        if (word == "move" || word == "click") {
            arguments(2, word == "move" ? "move X Y" : "click X Y");
            auto x = static_cast<uint16_t>(number(1, "x", kWidth - 1));
            auto y = static_cast<uint16_t>(number(2, "y", kHeight - 1));
            ScriptAction& action = add(word == "move" ? K::Move : K::Click);
            action.x = x;
            action.y = y;
            if (word == "click") pass(kClickTime);
        } else if (word == "down" || word == "up") {
            arguments(0, word == "down" ? "down" : "up");
            add(word == "down" ? K::Down : K::Up);
        } else if (word == "buttons") {
            arguments(1, "buttons N");
            auto buttons = static_cast<uint8_t>(number(1, "N", 7));
            add(K::Buttons).buttons = buttons;
        } else if (word == "wait") {
            arguments(1, "wait MS");
            pass(number(1, "MS", kMaxWait));
        } else if (word == "shot") {
            arguments(1, "shot FILE");
            const uint32_t file = script_.files.add(word_[1]);
            add(K::Shot);
            script_.shots.push_back({file, line_});
        } else if (const OptionRow* row = script_option(word)) {
            const std::string twice = "'" + std::string(word) + "' given twice";
            if (const auto field = std::get_if<bool Options::*>(&row->field)) {
                bool& on = script_.options.**field;
                arguments(0, word);
                if (on) fail(twice);
                on = true;
                // The colourings so far are charged as exact ones too: the line is refused here
                // where they then pass the bound.
                if (*field == &Options::exact) {
                    cost_.make_exact();
                    check_cost();
                }
            } else {
                std::optional<int64_t>& value =
                    script_.options.*std::get<std::optional<int64_t> Options::*>(row->field);
                arguments(1, std::string(word) + " " + std::string(row->value_name));
                if (value) fail(twice);
                value = number(1, std::string(row->value_name), row->max);
            }
        } else if (word == "end") {
            arguments(0, "end");
            script_.ends_in_wait = true;
        } else {
            fail("unknown action '" + shown(word) + "'");
        }
        if (script_.actions.size() > actions) {
            cost_.add(script_.actions.back());
            check_cost();
        }
    }

    // Script time moves on; past a day the script is refused, so that no script costs more
    // than a day of polls.
    void pass(int64_t ms) {
        t_ += ms;
        if (t_ > kMaxScriptTime) fail(bound_ + time_passed());
        cost_.pass_to(t_);
        check_cost();
    }
    // And past what its replay may cost (what it makes the program draw, and its shots).
    void check_cost() const {
        if (cost_.total() > kMaxReplayCost) fail(bound_ + cost_passed());
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw ScriptError(script_.name + ":" + std::to_string(line_) + ": " + what);
    }
    void arguments(size_t n, std::string_view usage) const {
        if (words_ != n + 1) fail("expected '" + std::string(usage) + "'");
    }
    int64_t number(size_t i, const std::string& what, int64_t max) const {
        std::string why;
        if (const std::optional<int64_t> value = bounded_number(word_[i], max, &why)) return *value;
        fail(what + " " + why);
    }

    Script script_;
    ReplayCost cost_;
    std::string bound_;  // what a refusal at a bound says first
    int64_t t_ = 0;
    int line_ = 0;
    std::array<std::string_view, 4> word_;  // the first words; a line with more is refused
    size_t words_ = 0;
};

// The file at path through parser, which names it name.
Script read_file(const std::string& path, const std::string& name, Parser parser) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw ScriptError(name + ": " + std::strerror(errno));
    // Line by line, so the text is never held whole beside its actions.
    std::string partial;
    char buffer[65536];
    size_t got, total = 0;
    try {
        while (total <= kMaxScriptBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            total += got;
            if (total > kMaxScriptBytes) break;
            std::string_view chunk(buffer, got);
            for (size_t newline; (newline = chunk.find('\n')) != std::string_view::npos;) {
                if (partial.empty()) {
                    parser.line(chunk.substr(0, newline));
                } else {
                    partial.append(chunk.substr(0, newline));
                    parser.line(partial);
                    partial.clear();
                }
                chunk.remove_prefix(newline + 1);
            }
            partial.append(chunk);
        }
    } catch (...) {
        std::fclose(file);
        throw;
    }
    int read_error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (read_error) throw ScriptError(name + ": " + std::strerror(read_error));
    if (total > kMaxScriptBytes) throw ScriptError(name + ": longer than 64 MiB, not a session script");
    if (!partial.empty()) parser.line(partial);
    return parser.finish();
}

}  // namespace

Script parse_script(std::string_view text, const std::string& name, bool exact) {
    Parser parser(name, exact);
    while (!text.empty()) {
        size_t newline = text.find('\n');
        parser.line(text.substr(0, newline));
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    }
    return parser.finish();
}

Script load_script(const std::string& path, bool exact) {
    const std::string name = shown_path(path);
    return read_file(path, name, Parser(name, exact));
}

Script after_drawing(Script drawing, const std::string& replay, bool exact) {
    if (replay.empty()) {
        drawing.unpaced_until = drawing.end;
        return drawing;
    }
    // The two are one script, which must keep a script's bounds as a whole: its replay costs no
    // more than any script's, and the run's recording of it replays.
    const std::string name = shown_path(replay);
    return read_file(replay, name, Parser(name, exact, std::move(drawing)));
}

}  // namespace platform
