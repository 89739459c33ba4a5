// libFuzzer target over the session-script reader: any text ends in a script that plays to its
// end, or in one short printable error line "NAME:LINE: what is wrong"; never a crash, an access
// outside a buffer, or memory out of proportion to the text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime.h"
#include "platform/script.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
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
    for (const platform::ScriptShot& shot : script.shots)
        if (shot.file.empty() || shot.line < 1 || static_cast<size_t>(shot.line) > lines)
            broken("shot without a file or a line", std::to_string(shot.line));
    if (script.end > static_cast<int64_t>(lines) * platform::kMaxWait) broken("script longer than its waits", "");
    if (script.start && (*script.start < 0 || *script.start > 253402300799))
        broken("start outside the calendar", std::to_string(*script.start));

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
