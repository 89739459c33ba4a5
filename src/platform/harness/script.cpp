// SPDX-License-Identifier: MIT
// Session scripts: parsing a script's lines, loading its file, and playing it.
#include "platform/harness/script.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/base/framebuffer.h"
#include "platform/base/numbers.h"
#include "platform/base/printable.h"
#include "platform/harness/png_writer.h"
#include "platform/harness/replay_cost.h"
#include "platform/harness/runtime.h"
#include "platform/harness/signals.h"

namespace platform {

namespace {

constexpr int64_t kLatestStart = 253402300799;  // 9999-12-31 23:59:59 UTC
constexpr int64_t kClickPause = 250;            // after a click's release

// Reads a script a line at a time into its actions.
class Parser {
public:
    explicit Parser(const std::string& name) { script_.name = name; }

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
            if (word == "click") pass(kClickHold + kClickPause);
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
        } else if (word == "start") {
            arguments(1, "start SECONDS");
            if (script_.start) fail("'start' given twice");
            script_.start = number(1, "SECONDS", kLatestStart);
        } else if (word == "exact") {
            arguments(0, "exact");
            if (script_.exact) fail("'exact' given twice");
            script_.exact = true;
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
        if (t_ > kMaxScriptTime) fail(time_passed());
        cost_.pass_to(t_);
        check_cost();
    }
    // And past what its replay may cost (what it makes the program draw, and its shots).
    void check_cost() const {
        if (cost_.total() > kMaxReplayCost) fail(cost_passed());
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw ScriptError(script_.name + ":" + std::to_string(line_) + ": " + what);
    }
    void arguments(size_t n, const char* usage) const {
        if (words_ != n + 1) fail(std::string("expected '") + usage + "'");
    }
    int64_t number(size_t i, const std::string& what, int64_t max) const {
        std::string why;
        if (const std::optional<int64_t> value = bounded_number(word_[i], max, &why)) return *value;
        fail(what + " " + why);
    }

    Script script_;
    ReplayCost cost_;
    int64_t t_ = 0;
    int line_ = 0;
    std::array<std::string_view, 4> word_;  // the first words; a line with more is refused
    size_t words_ = 0;
};

}  // namespace

std::string time_passed() { return "script time passes a day (" + std::to_string(kMaxScriptTime) + " ms)"; }

uint32_t FileNames::add(std::string_view name) {
    if (2 * (ends_.size() + 1) > slots_.size()) {
        slots_.assign(std::max<size_t>(16, 2 * slots_.size()), 0);
        for (uint32_t i = 0; i < size(); ++i) place(i);
    }
    const size_t mask = slots_.size() - 1;
    for (size_t at = std::hash<std::string_view>()(name) & mask;; at = (at + 1) & mask) {
        if (slots_[at] == 0) break;
        if ((*this)[slots_[at] - 1] == name) return slots_[at] - 1;
    }
    bytes_.append(name);
    ends_.push_back(static_cast<uint32_t>(bytes_.size()));
    place(size() - 1);
    return size() - 1;
}

// Puts name i in the first free slot from its hash on.
void FileNames::place(uint32_t i) {
    const size_t mask = slots_.size() - 1;
    size_t at = std::hash<std::string_view>()((*this)[i]) & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = i + 1;
}

Script parse_script(std::string_view text, const std::string& name) {
    Parser parser(name);
    while (!text.empty()) {
        size_t newline = text.find('\n');
        parser.line(text.substr(0, newline));
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    }
    return parser.finish();
}

Script load_script(const std::string& path) {
    const std::string name = shown_path(path);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw ScriptError(name + ": " + std::strerror(errno));
    // Line by line, so the text is never held whole beside its actions.
    Parser parser(name);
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

void ScriptSource::apply_due(int64_t t) {
    using K = ScriptAction::Kind;
    while (next_ < script_.actions.size() && due(script_.actions[next_]) <= t) {
        const ScriptAction& a = script_.actions[next_];
        switch (a.kind) {
            case K::Move: state_.x = a.x, state_.y = a.y; break;
            case K::Down: state_.buttons |= 1; break;
            case K::Up: state_.buttons &= ~1; break;
            case K::Buttons: state_.buttons = a.buttons; break;
            case K::Click:
                // A click is a move and a press now, and a release 50 ms on.
                if (!click_held_) {
                    state_.x = a.x, state_.y = a.y;
                    state_.buttons |= 1;
                    click_held_ = true;
                    unseen_ = true;
                    continue;
                }
                state_.buttons &= ~1;
                click_held_ = false;
                break;
            case K::Shot: {
                const ScriptShot& shot = script_.shots[next_shot_++];
                const std::string file(script_.files[shot.file]);
                std::string error;
                // A stop signal gives the picture up (a FIFO's reader may never come) and ends
                // the run in order, so that the recording and the screenshot are still written.
                set_interruptible(true);
                const bool written = write_png(screen(), file, &error, stop_requested);
                set_interruptible(false);
                if (stop_requested()) throw RunEnded{};
                // One that fails is said and the run goes on, with every other shot and output.
                if (!written) {
                    std::fprintf(stderr, "rediruv: %s:%d: cannot write %s: %s\n", script_.name.c_str(), shot.line,
                                 shown_path(file).c_str(), error.c_str());
                    shot_failed_ = true;
                }
                break;
            }
        }
        if (a.kind != K::Shot) unseen_ = true;
        ++next_;
    }
}

std::optional<MouseState> ScriptSource::read(int64_t t) {
    if (script_.ends_in_wait ? t > script_.end : next_ == script_.actions.size() && !unseen_ && t >= script_.end)
        return std::nullopt;
    apply_due(t);
    unseen_ = false;
    return state_;
}

void ScriptSource::pass(int64_t t) { apply_due(t); }

bool ScriptSource::ends_within(int64_t from, int64_t to) const {
    return script_.ends_in_wait && from <= script_.end && script_.end < to;
}

Script after_drawing(Script drawing, std::optional<Script> replay) {
    drawing.unpaced_until = drawing.end;
    if (!replay) return drawing;
    const int64_t shift = drawing.end;
    // The two are one script, which must keep a script's bounds as a whole: its replay costs no
    // more than any script's, and the run's recording of it replays.
    const std::string refused = replay->name + ": after the drawing of " + drawing.name + ", ";
    if (shift + replay->end > kMaxScriptTime) throw ScriptError(refused + time_passed());
    ReplayCost cost;
    for (const ScriptAction& action : drawing.actions) cost.add(action);
    // Moved one by one, so a long replay is never held twice.
    for (; !replay->actions.empty(); replay->actions.pop_front()) {
        drawing.actions.push_back(replay->actions.front());
        drawing.actions.back().at += shift;
        cost.add(drawing.actions.back());
    }
    cost.pass_to(shift + replay->end);
    if (cost.total() > kMaxReplayCost) throw ScriptError(refused + cost_passed());
    drawing.name = replay->name;
    drawing.files = std::move(replay->files);
    drawing.shots = std::move(replay->shots);
    drawing.end = shift + replay->end;
    drawing.ends_in_wait = replay->ends_in_wait;
    drawing.start = replay->start;
    drawing.exact = replay->exact;
    return drawing;
}

}  // namespace platform
