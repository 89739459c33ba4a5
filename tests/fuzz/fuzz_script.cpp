// SPDX-License-Identifier: MIT
// libFuzzer target over the session-script reader: any text ends in a script that plays to its
// end, or in one short printable error line "NAME:LINE: what is wrong"; never a crash, an access
// outside a buffer, or memory out of proportion to the text. Read from a file, a line at a time,
// the same text gives the same script or the same message, also where its lines straddle the
// file reader's 64 KiB blocks.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/harness/replay_cost.h"
#include "platform/harness/runtime.h"
#include "platform/harness/script.h"
#include "platform/harness/script_parser.h"
#include "platform/harness/script_player.h"

namespace {

constexpr size_t kLongestMessage = 1024;

[[noreturn]] void broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_script: %s: %s\n", what, detail.c_str());
    std::abort();
}

void check_message(const std::string& what) {
    if (what.rfind("fuzz.mouse:", 0) != 0) broken("message without the script's name", what);
    if (what.size() > kLongestMessage) broken("message too long", what.substr(0, 80));
    for (unsigned char c : what)
        if (c < 32 || c > 126) broken("message not one printable line", what);
}

// What reading a script gave: the script, or the message.
struct Reading {
    std::optional<platform::Script> script;
    std::string message;
};

template <typename Read>
Reading reading(Read read) {
    try {
        return {read(), ""};
    } catch (const platform::ScriptError& e) {
        return {std::nullopt, e.what()};
    }
}

bool same(const platform::Script& a, const platform::Script& b) {
    auto same_action = [](const platform::ScriptAction& p, const platform::ScriptAction& q) {
        return p.at == q.at && p.x == q.x && p.y == q.y && p.kind == q.kind && p.buttons == q.buttons;
    };
    auto same_shot = [](const platform::ScriptShot& p, const platform::ScriptShot& q) {
        return p.file == q.file && p.line == q.line;
    };
    if (a.files.size() != b.files.size()) return false;
    for (uint32_t i = 0; i < a.files.size(); ++i)
        if (a.files[i] != b.files[i]) return false;
    return a.end == b.end && a.ends_in_wait == b.ends_in_wait && a.options.start == b.options.start &&
           a.options.exact == b.options.exact &&
           std::equal(a.actions.begin(), a.actions.end(), b.actions.begin(), b.actions.end(), same_action) &&
           std::equal(a.shots.begin(), a.shots.end(), b.shots.begin(), b.shots.end(), same_shot);
}

// The text behind a comment line that puts its start a few bytes before the reader's 64 KiB
// block boundary, read from a file and from memory.
void compare_file_reading(const std::string& text, size_t before_boundary) {
    const std::string padded = "#" + std::string(65536 - 2 - before_boundary, 'x') + "\n" + text;
    const int fd = memfd_create("fuzz.mouse", 0);
    if (fd < 0) broken("no memory file", "");
    for (size_t done = 0; done < padded.size();) {
        const ssize_t n = write(fd, padded.data() + done, padded.size() - done);
        if (n <= 0) broken("memory file not written", "");
        done += static_cast<size_t>(n);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const Reading from_file = reading([&] { return platform::load_script(path); });
    close(fd);
    const Reading from_memory = reading([&] { return platform::parse_script(padded, path); });
    if (from_file.message != from_memory.message) broken("file and memory differ", from_file.message);
    if (from_file.script.has_value() != from_memory.script.has_value() ||
        (from_file.script && !same(*from_file.script, *from_memory.script)))
        broken("file and memory give different scripts", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (size > 1 && data[0] % 4 == 0) compare_file_reading(text, data[1] % 128);  // a quarter: files are slow
    platform::Script script;
    try {
        script = platform::parse_script(text, "fuzz.mouse");
    } catch (const platform::ScriptError& e) {
        check_message(e.what());
        return 0;
    }

    // A line writes at most one action, each due no earlier than the one before and none after
    // the end, on the screen, with a button set of three bits; one file a shot.
    using Kind = platform::ScriptAction::Kind;
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (script.actions.size() > lines) broken("more actions than lines", std::to_string(script.actions.size()));
    int64_t before = 0;
    size_t shots = 0;
    for (const platform::ScriptAction& a : script.actions) {
        if (a.at < before || a.at > script.end) broken("action out of time order", std::to_string(a.at));
        before = a.at;
        if (a.x > 639 || a.y > 479) broken("action off the screen", std::to_string(a.x) + " " + std::to_string(a.y));
        if (a.buttons > 7) broken("button set past three bits", std::to_string(a.buttons));
        shots += a.kind == Kind::Shot;
    }
    if (shots != script.shots.size()) broken("shots without their files", std::to_string(shots));
    // Each file named once, each shot naming one of them.
    for (uint32_t i = 0; i < script.files.size(); ++i) {
        if (script.files[i].empty()) broken("shot without a file", std::to_string(i));
        for (uint32_t j = 0; j < i; ++j)
            if (script.files[i] == script.files[j]) broken("a file kept twice", std::to_string(i));
    }
    for (const platform::ScriptShot& shot : script.shots)
        if (shot.file >= script.files.size() || shot.line < 1 || static_cast<size_t>(shot.line) > lines)
            broken("shot without a file or a line", std::to_string(shot.line));
    if (script.end > static_cast<int64_t>(lines) * platform::kMaxWait) broken("script longer than its waits", "");
    if (script.end > platform::kMaxScriptTime) broken("script longer than a day", std::to_string(script.end));
    platform::ReplayCost cost;
    for (const platform::ScriptAction& a : script.actions) cost.add(a);
    cost.pass_to(script.end);
    if (cost.total() > platform::kMaxReplayCost) broken("replay past its cost", std::to_string(cost.total()));
    if (const std::optional<int64_t> start = script.options.start; start && (*start < 0 || *start > 253402300799))
        broken("start outside the calendar", std::to_string(*start));

    // Played (without its shots, which would write files): it ends at the first read past its
    // end once every action has been seen, or with an `end` line at the first read after it.
    std::erase_if(script.actions, [](const platform::ScriptAction& a) { return a.kind == Kind::Shot; });
    script.shots.clear();
    const int64_t last = script.ends_in_wait ? script.end + 1 : script.end;
    const size_t count = script.actions.size();
    std::vector<int64_t> times;
    for (const platform::ScriptAction& a : script.actions)
        if (times.empty() || times.back() != a.at) times.push_back(a.at);
    platform::ScriptSource source(std::move(script));
    for (int64_t t : times)
        if (t < last && !source.read(t)) broken("script ended before an action", std::to_string(t));
    int reads = 0;
    while (source.read(last)) {
        if (++reads > 2) broken("script does not end", std::to_string(count));
    }
    return 0;
}
