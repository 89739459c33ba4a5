// Session scripts: parsing a script's lines, loading its file, and playing it.
#include "platform/script.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/framebuffer.h"
#include "platform/runtime.h"

namespace platform {

namespace {

// Turns session script text into a list of timed actions and plays that list back as mouse states.
// Loading reads the file into memory and hands it to the parser, which goes line by line with one
// running time: actions are stamped with it, and waits and clicks move it on. That time never goes
// back, so the actions lie in time order and playback needs just one index into them. Reads and
// delays apply what is due through the same step, and a flag they share keeps the script from
// ending before a read has returned the last mouse change.
constexpr size_t kMaxScriptBytes = size_t{64} << 20;  // far above any session; stops /dev/zero

// A word of a script as a message shows it: printable ASCII, the rest as \xNN, cut short.
std::string shown(const std::string& word) {
    constexpr size_t kLongest = 24;
    std::string out;
    for (size_t i = 0; i < word.size() && i < kLongest; ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            // Backslash, x, two hex digits and the closing null fill the five bytes.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    if (word.size() > kLongest) out += "...";
    return out;
}

// Parses one script line's words (comment stripped) into actions at *t.
class LineParser {
public:
    LineParser(const std::string& name, int line, std::vector<std::string> words)
        : name_(name), line_(line), words_(std::move(words)) {}

    void parse(Script* script, int64_t* t) {
        using K = ScriptAction::Kind;
        const std::string& word = words_[0];
        auto add = [&](K kind) -> ScriptAction& {
            ScriptAction action;
            action.kind = kind;
            action.at = *t;
            action.line = line_;
            return script->actions.emplace_back(std::move(action));
        };
        if (word == "move" || word == "click") {
            arguments(2, word + " X Y");
            int x = static_cast<int>(number(1, "x", kWidth - 1));
            int y = static_cast<int>(number(2, "y", kHeight - 1));
            ScriptAction& move = add(K::Move);
            move.x = x;
            move.y = y;
            // A click at time 1000 puts Move and Down at 1000 and Up at 1050, and the next line
            // starts at 1300.
            if (word == "click") {
                add(K::Down);
                *t += 50;
                add(K::Up);
                *t += 250;
            }
        } else if (word == "down" || word == "up") {
            arguments(0, word);
            add(word == "down" ? K::Down : K::Up);
        } else if (word == "buttons") {
            arguments(1, "buttons N");
            int buttons = static_cast<int>(number(1, "N", 7));
            add(K::Buttons).buttons = buttons;
        } else if (word == "wait") {
            arguments(1, "wait MS");
            *t += number(1, "MS", kMaxWait);
        } else if (word == "shot") {
            arguments(1, "shot FILE");
            add(K::Shot).file = words_[1];
        } else {
            fail("unknown action '" + shown(word) + "'");
        }
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw ScriptError(name_ + ":" + std::to_string(line_) + ": " + what);
    }
    void arguments(size_t n, const std::string& usage) const {
        // The action word itself is words_[0], hence the + 1. This check must come before
        // number(), which indexes words_ unchecked.
        if (words_.size() != n + 1) fail("expected '" + usage + "'");
    }
    int64_t number(size_t i, const std::string& what, int64_t max) const {
        const std::string& text = words_[i];
        int64_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // An overlong run of digits still parses to its end, so it passes here and gets the range
        // message below; "12x" stops at the x and is refused as no number.
        if (end != text.data() + text.size() || (error != std::errc() && error != std::errc::result_out_of_range))
            fail(what + " must be a number, not '" + shown(text) + "'");
        if (error == std::errc::result_out_of_range || value < 0 || value > max)
            fail(what + " must be 0 ... " + std::to_string(max));
        return value;
    }

    // A reference, so the name must outlive the parser.
    const std::string& name_;
    int line_;
    std::vector<std::string> words_;
};

}  // namespace

Script parse_script(const std::string& text, const std::string& name) {
    Script script{name, {}, 0};
    int64_t t = 0;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a UTF-8 mark
        // The cut comes before the split into words, so a shot's file name can hold neither '#'
        // nor a space.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words_in(line);
        std::vector<std::string> words;
        for (std::string word; words_in >> word;) words.push_back(word);
        if (!words.empty()) LineParser(name, number, std::move(words)).parse(&script, &t);
    }
    // Trailing waits count: "move 5 5" then "wait 200" ends at 200, not at the last action's 0.
    script.end = t;
    return script;
}

Script load_script(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw ScriptError(path + ": " + std::strerror(errno));
    std::string text;
    char buffer[4096];
    size_t got;
    // Reading goes on at exactly the limit, so that one byte more is noticed and refused below.
    while (text.size() <= kMaxScriptBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    // Saved before fclose, which may change errno.
    int read_error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (read_error) throw ScriptError(path + ": " + std::strerror(read_error));
    if (text.size() > kMaxScriptBytes) throw ScriptError(path + ": longer than 64 MiB, not a session script");
    return parse_script(text, path);
}

void ScriptSource::apply_due(int64_t t) {
    using K = ScriptAction::Kind;
    for (; next_ < script_.actions.size() && script_.actions[next_].at <= t; ++next_) {
        const ScriptAction& a = script_.actions[next_];
        switch (a.kind) {
            case K::Move: state_.x = a.x, state_.y = a.y; break;
            case K::Down: state_.buttons |= 1; break;
            // Clears the lowest bit alone: after "buttons 3", an "up" leaves 2.
            case K::Up: state_.buttons &= ~1; break;
            case K::Buttons: state_.buttons = a.buttons; break;
            case K::Shot: {
                std::string error;
                if (!write_png(screen(), a.file, &error)) {
                    std::fprintf(stderr, "rediruv: %s:%d: cannot write %s: %s\n", script_.name.c_str(), a.line,
                                 a.file.c_str(), error.c_str());
                    exit_program(1);
                }
                break;
            }
        }
        // A shot changes no mouse state, so it needs no further read before the end.
        if (a.kind != K::Shot) unseen_ = true;
    }
}

std::optional<MouseState> ScriptSource::read(int64_t t) {
    // Tested before applying, so the read that applies the last action still returns its state,
    // and a later one ends the script.
    if (next_ == script_.actions.size() && !unseen_ && t >= script_.end) return std::nullopt;
    apply_due(t);
    unseen_ = false;
    return state_;
}

// Leaves unseen_ set, so a change made during a delay still reaches the next read, even past the
// script's end.
void ScriptSource::pass(int64_t t) { apply_due(t); }

}  // namespace platform
