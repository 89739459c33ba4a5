// SPDX-License-Identifier: MIT
// random_sessions: throws new random sessions at the program for as long as asked, each in a
// child process (so a crash, a sanitizer report or a hang is caught too), and writes every
// failing session as a script that `rediruv --headless --replay` plays again.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/harness/script.h"
#include "random/checker.h"
#include "random/generator.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Arguments choose one of three routes. A script file or a single seed runs in this process
// through check_one, which prints the verdict and turns it into an exit code. Otherwise fuzz forks
// a child per seed, up to the job limit, and polls for children that have ended or overrun. A
// child hands back its exit status and a short file of reasons; the parent makes the session again
// from the seed and saves it with those reasons on top. The exact flag is set while arguments are
// read, before the first fork, so children inherit it.
constexpr const char* kUsage =
    "usage: random_sessions [--exact] [--seconds N] [--jobs N] [--first SEED] [--out DIR] [--timeout S]\n"
    "           runs new seeds for N seconds (default 60), N at a time (default 1); a failing\n"
    "           session is written to DIR (default build-fuzz/sessions) as seed-SEED.mouse; one\n"
    "           that runs longer than S seconds (default 120) counts as hung\n"
    "       random_sessions --seed SEED [--write FILE]\n"
    "           runs one seed with the checks; --write also writes its script\n"
    "       random_sessions --check FILE\n"
    "           runs a session script with the checks\n"
    "       --exact: every run with the exact colouring (rediruv --exact)\n";

bool exact = false;  // --exact: the sessions run with the exact colouring on

[[noreturn]] void usage_error(const std::string& what) {
    std::fprintf(stderr, "random_sessions: %s\n%s", what.c_str(), kUsage);
    std::exit(2);
}

// Takes the whole text as one decimal number or exits through usage_error. A null text means the
// flag came last on the command line.
uint64_t number(const std::string& flag, const char* text) {
    if (!text) usage_error(flag + " needs a number");
    char* end = nullptr;
    // strtoull leaves errno alone on success, so an old error must be cleared for the overflow
    // test below to mean anything.
    errno = 0;
    unsigned long long n = std::strtoull(text, &end, 10);
    // Rejects overflow, text without digits, and trailing characters such as the "s" of "60s". The
    // minus sign needs its own test because strtoull accepts "-1" and wraps it to a huge value.
    if (errno || end == text || *end != '\0' || text[0] == '-')
        usage_error(flag + " needs a number, not '" + text + "'");
    return n;
}

void report(const Verdict& v, const std::string& what) {
    std::printf(
        "%s: %s, %d commands, %d colourings (at most %d colours), at most %d vertices and %d segments, %lld ms\n",
        what.c_str(), v.ok() ? "passed" : "FAILED", v.commands, v.colourings, v.most_colours, v.most_vertices,
        v.most_segments, static_cast<long long>(v.ms));
    for (const std::string& f : v.faults) std::printf("  %s\n", f.c_str());
}

// Returns the exit code for main: 0 passed, 1 failed a check, 2 when the script itself raised a
// ScriptError.
int check_one(const std::string& script, const std::string& name, const std::string& what) {
    try {
        Verdict v = run_checked(script, name, exact);
        report(v, what);
        return v.ok() ? 0 : 1;
    } catch (const platform::ScriptError& e) {
        std::fprintf(stderr, "random_sessions: %s\n", e.what());
        return 2;
    }
}

bool write_file(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing first flushes the buffer, so a write that fails only at that point still shows in
    // the stream state returned below.
    out.close();
    return static_cast<bool>(out);
}

// The failing session, with why it failed on top, as comments.
std::string failure_script(uint64_t seed, const std::string& why) {
    std::string head = "# FAILED: seed " + std::to_string(seed) + "\n";
    std::istringstream lines(why);
    // A reason can span several lines, and each needs its own "#" or the replay would read it as a
    // command.
    for (std::string line; std::getline(lines, line);) head += "#   " + line + "\n";
    head +=
        std::string("# check: random_sessions ") + (exact ? "--exact " : "") + "--seed " + std::to_string(seed) + "\n";
    // With the `exact` line, rediruv --headless --replay plays it as the run it failed in.
    if (exact) head += "exact\n";
    // The child sends back no script; the same seed yields the same session here.
    return head + random_session(seed).script;
}

// One running process. The start time is compared with the timeout, and killed records that the
// parent ended it, which the exit status alone cannot tell from another SIGKILL.
struct Child {
    pid_t pid;
    uint64_t seed;
    Clock::time_point started;
    bool killed = false;
};

// In the child: run the seed; the faults go back through the exit status and a file.
[[noreturn]] void child(uint64_t seed, const fs::path& why_file) {
    const RandomSession s = random_session(seed);
    const Verdict v = run_checked(s.script, "seed-" + std::to_string(seed) + ".mouse", exact);
    // _Exit skips the exit handlers and static destructors copied from the parent by fork.
    if (v.ok()) std::_Exit(0);
    std::string why;
    // A run can fail without a listed fault, so this case gets a reason of its own; an empty file
    // would be reported as a bare exit status.
    if (!v.at_salir && v.faults.empty()) why = "the run did not end with \"Salir\"\n";
    for (const std::string& f : v.faults) why += f + "\n";
    write_file(why_file, why);
    std::_Exit(1);
}

// Returns 0 when no session failed, 1 when at least one did, and 2 when the directory or a fork
// fails.
int fuzz(uint64_t seconds, unsigned jobs, std::optional<uint64_t> first, const fs::path& out, uint64_t timeout) {
    std::error_code error;
    fs::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "random_sessions: cannot make %s: %s\n", out.c_str(), error.message().c_str());
        return 2;
    }
    // New seeds each run, clear of the small ones the test suite keeps.
    uint64_t next = first ? *first : (std::random_device{}() | 1u << 20) * uint64_t{1000003} % 1000000000000ull;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    std::vector<Child> running;
    std::map<std::string, int> ran;
    int failed = 0;
    std::printf("random sessions from seed %llu for %llu s, %u at a time\n", static_cast<unsigned long long>(next),
                static_cast<unsigned long long>(seconds), jobs);
    std::fflush(stdout);
    // The deadline stops new children but not running ones: the loop goes on until the last is
    // reaped, so a run can outlast the requested seconds.
    while (!running.empty() || Clock::now() < end) {
        while (running.size() < jobs && Clock::now() < end) {
            // Seeds are consecutive, so the three profiles take turns.
            const uint64_t seed = next++;
            const fs::path why = out / ("seed-" + std::to_string(seed) + ".why");
            // Text still buffered at the fork would exist in both processes and could be printed
            // twice.
            std::fflush(stdout);
            pid_t pid = fork();
            if (pid < 0) {
                std::perror("random_sessions: fork");
                return 2;
            }
            if (pid == 0) child(seed, why);
            running.push_back({pid, seed, Clock::now()});
        }
        int status = 0;
        // WNOHANG returns at once when no child has ended, which leaves this loop free to enforce
        // the timeout.
        pid_t done = waitpid(-1, &status, WNOHANG);
        if (done <= 0) {
            for (Child& c : running)
                if (!c.killed && Clock::now() - c.started > std::chrono::seconds(timeout)) {
                    // The killed child stays in the list until a later waitpid reaps it; the flag
                    // keeps it from being signalled again.
                    kill(c.pid, SIGKILL);
                    c.killed = true;
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        auto it = std::find_if(running.begin(), running.end(), [&](const Child& c) { return c.pid == done; });
        if (it == running.end()) continue;
        // Copied because erase invalidates the iterator.
        const Child c = *it;
        running.erase(it);
        // Counted before the pass test, so the closing summary covers passed and failed sessions
        // alike.
        ran[std::string(random_session(c.seed).profile)]++;
        // Tested before the killed flag: a child that finished cleanly just as its time ran out
        // counts as passed.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) continue;
        const fs::path why_file = out / ("seed-" + std::to_string(c.seed) + ".why");
        std::string why;
        // Comes before the signal test, since a timed-out child also died of a signal, SIGKILL.
        if (c.killed) {
            why = "did not end within " + std::to_string(timeout) + " s\n";
        } else if (WIFSIGNALED(status)) {
            why = std::string("died of signal ") + std::to_string(WTERMSIG(status)) + " (" +
                  strsignal(WTERMSIG(status)) + ")\n";
        } else {
            // If the child stopped before writing its reasons, the file is absent, the text stays
            // empty and the exit status is reported instead.
            std::ifstream in(why_file);
            std::stringstream text;
            text << in.rdbuf();
            why = text.str();
            if (why.empty())
                why = "exited with status " + std::to_string(WEXITSTATUS(status)) + " (a sanitizer report, above)\n";
        }
        // With an error_code argument, a missing file or a failed removal does not throw.
        fs::remove(why_file, error);
        const fs::path script = out / ("seed-" + std::to_string(c.seed) + ".mouse");
        write_file(script, failure_script(c.seed, why));
        failed++;
        std::printf("FAILED seed %llu: %s  replay: build/rediruv --headless%s --replay %s\n",
                    static_cast<unsigned long long>(c.seed), why.substr(0, why.find('\n')).c_str(),
                    exact ? " --exact" : "", script.c_str());
        std::fflush(stdout);
    }
    int total = 0;
    std::string mix;
    for (auto& [profile, n] : ran) total += n, mix += " " + profile + " " + std::to_string(n);
    // Each entry in mix starts with a space, so + 1 drops the first: " careless 2 user 3" prints
    // as "careless 2 user 3".
    std::printf("random sessions: %d run (%s), %d failed\n", total, mix.empty() ? "" : mix.c_str() + 1, failed);
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t seconds = 60, timeout = 120;
    unsigned jobs = 1;
    // Optional, so that seed 0 differs from no seed given.
    std::optional<uint64_t> first, seed;
    std::string out = "build-fuzz/sessions", write, check;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        // Null after the last argument: number reports it, while --out, --write and --check fall
        // through to the unknown-argument error.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--seconds") seconds = number(a, value), i++;
        else if (a == "--timeout") timeout = number(a, value), i++;
        else if (a == "--jobs")
            jobs = static_cast<unsigned>(std::max<uint64_t>(1, std::min<uint64_t>(number(a, value), 64))), i++;
        else if (a == "--first") first = number(a, value), i++;
        else if (a == "--seed") seed = number(a, value), i++;
        else if (a == "--out" && value) out = value, i++;
        else if (a == "--write" && value) write = value, i++;
        else if (a == "--check" && value) check = value, i++;
        else if (a == "--exact") exact = true;
        else if (a == "--help") return std::printf("%s", kUsage), 0;
        else usage_error("unknown argument '" + a + "'");
    }
    // --check wins when --seed is given too.
    if (!check.empty()) {
        std::ifstream in(check, std::ios::binary);
        if (!in) usage_error("cannot read " + check);
        std::stringstream text;
        text << in.rdbuf();
        return check_one(text.str(), check, check);
    }
    if (seed) {
        const RandomSession s = random_session(*seed);
        // Written before the run, so the script is on disk even if the session crashes this
        // process.
        if (!write.empty() && !write_file(write, s.script)) usage_error("cannot write " + write);
        return check_one(s.script, "seed-" + std::to_string(*seed) + ".mouse",
                         "seed " + std::to_string(*seed) + " (" + s.profile + ", meant " +
                             std::to_string(s.vertex_clicks) + " placements, " + std::to_string(s.segments) +
                             " segments, " + std::to_string(s.colourings) + " colourings)");
    }
    return fuzz(seconds, jobs, first, out, timeout);
}
