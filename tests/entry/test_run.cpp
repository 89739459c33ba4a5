// SPDX-License-Identifier: MIT
// The real program's exit statuses and messages, its screenshot, and the orderly end on a signal.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "version.h"

#include "colouring/colouring.h"
#include "common/fixture.h"
#include "common/graphs.h"
#include "platform/base/clock.h"
#include "platform/dos.h"
#include "platform/harness/files.h"
#include "platform/harness/input.h"
#include "platform/harness/png_writer.h"
#include "platform/harness/replay_cost.h"
#include "platform/harness/runtime.h"
#include "platform/harness/script.h"
#include "platform/harness/script_parser.h"
#include "platform/harness/signals.h"
#include "platform/testing.h"

namespace {

namespace fs = std::filesystem;

class Run : public RediruvInFolder {
protected:
    Run() : RediruvInFolder("run") {}
    fs::path file(const std::string& name, const std::string& text) const {
        fs::path p = dir_ / name;
        std::ofstream(p) << text;
        return p;
    }
    // Runs the program with no display in the test's directory, after the shell commands in
    // `before`, with the variables of `display` set; returns its exit status.
    int run(const std::string& args, const std::string& before = "", const std::string& display = "") {
        std::string command = "cd '" + dir_.string() + "' && " + before +
                              " timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY " + display + " '" +
                              std::string(REDIRUV_BINARY) + "' " + args + " >out.txt 2>err.txt";
        int status = std::system(command.c_str());
        out_ = contents(dir_ / "out.txt");
        err_ = contents(dir_ / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string out_, err_;
};

struct Case {
    const char* args;
    const char* script;  // written to s.mouse when set
    int status;
    const char* err;  // stderr, exactly
};

TEST_F(Run, StatusesAndMessages) {
    std::string past_day;
    for (int i = 0; i < 24; ++i) past_day += "wait 3600000\n";
    past_day += "click 1 1\n";
    // --exact charges each colouring its search from the first line.
    std::string colourings;
    const int64_t most = platform::kMaxReplayCost / (20000 + platform::kExactCost);
    for (int64_t i = 0; i <= most; ++i) colourings += click(312, 425);
    const std::string exact_err = "rediruv: s.mouse:" + std::to_string(most + 1) +
                                  ": its replay would cost more than 120 s (drawing and shots)\n";
    const Case cases[] = {
        {"--headless --replay s.mouse --screenshot x.png", past_day.c_str(), 2,
         "rediruv: s.mouse:25: script time passes a day (86400000 ms)\n"},
        {"--headless --exact --replay s.mouse --screenshot x.png", colourings.c_str(), 2, exact_err.c_str()},
        {"--bogus", nullptr, 2, "rediruv: unknown option '--bogus' (see --help)\n"},
        {"--headless --record r.mouse", nullptr, 2,
         "rediruv: --record needs the live mouse of a window, not --headless (see --help)\n"},
        {"--headless --replay missing.mouse --screenshot x.png", nullptr, 2,
         "rediruv: missing.mouse: No such file or directory\n"},
        {"--headless --replay s.mouse --screenshot x.png", "wait 10\nmove 0 480\n", 2,
         "rediruv: s.mouse:2: y must be 0 ... 479\n"},
        {"--headless --screenshot nodir/x.png", nullptr, 2,
         "rediruv: cannot write nodir/x.png: No such file or directory\n"},
        {"--headless --replay s.mouse", "wait 20\nshot nodir/y.png\n", 1,
         "rediruv: s.mouse:2: cannot write nodir/y.png: No such file or directory\n"},
        {"--headless --replay s.mouse --screenshot x.png", "click 600 600\n", 2,
         "rediruv: s.mouse:1: y must be 0 ... 479\n"},
        {"--record nodir/r.mouse", nullptr, 2, "rediruv: cannot write nodir/r.mouse: No such file or directory\n"},
        {"--headless --replay \"$(printf '/nonexistent/a\\nb\\033[31m.mouse')\"", nullptr, 2,
         "rediruv: /nonexistent/a\\x0Ab\\x1B[31m.mouse: No such file or directory\n"},
        {"--headless --replay s.mouse", "shot nodir/\x1B[2J.png\n", 1,
         "rediruv: s.mouse:1: cannot write nodir/\\x1B[2J.png: No such file or directory\n"},
        {"--headless --screenshot \"$(printf 'nodir/\\033[31m\\n.png')\"", nullptr, 2,
         "rediruv: cannot write nodir/\\x1B[31m\\x0A.png: No such file or directory\n"},
        {"--help", nullptr, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        fs::remove(dir_ / "x.png");
        if (c.script) file("s.mouse", c.script);
        EXPECT_EQ(run(c.args), c.status);
        EXPECT_EQ(err_, c.err);
        if (c.status == 2) {
            EXPECT_FALSE(fs::exists(dir_ / "x.png"));  // stopped before anything was drawn
        }
    }
    EXPECT_EQ(run("--version"), 0);
    EXPECT_EQ(out_, "rediruv " REDIRUV_VERSION "\n");
}

// What a run leaves in the files it names: the earlier ones kept whole unless a new one is
// complete, never a file given twice, and each output written whatever became of the other.
struct Outcome {
    const char* before;  // shell commands run first
    const char* args;
    int status;
    const char* err;
    const char* script;  // s.mouse after the run ("old": as it was)
    const char* shot;    // x.png after the run: "old", "start" (the start-up screen) or "none"
    const char* record;  // r.mouse after the run: "old" or "none"
};

TEST_F(Run, FilesAreWrittenWholeOrLeftAsTheyWere) {
    run_session("");
    ASSERT_TRUE(platform::write_png(platform::screen(), (dir_ / "start.png").string(), nullptr));
    const std::string start = contents(dir_ / "start.png");
    fs::remove(dir_ / "start.png");
    const std::string old = "wait 10\n";
    // The longest name a file may have, reached through a link; one byte more is refused.
    const std::string longest = std::string(251, 'n') + ".png", too_long = "n" + longest;
    const std::string to_longest = "ln -s " + longest + " x.png &&",
                      to_too_long = "--headless --screenshot " + too_long;
    const std::string refused_long = "rediruv: cannot write " + too_long.substr(0, 160) + "...: File name too long\n";

    const Outcome cases[] = {
        {"", "--headless --replay s.mouse --screenshot x.png", 0, "", "old", "start", "none"},
        {"", "--headless --replay s.mouse --screenshot s.mouse", 2,
         "rediruv: --replay and --screenshot name the same file 's.mouse'\n", "old", "none", "none"},
        {"ln -s s.mouse link.mouse &&", "--headless --replay link.mouse --screenshot ./s.mouse", 2,
         "rediruv: --replay and --screenshot name the same file './s.mouse'\n", "old", "none", "none"},
        {"", "--replay s.mouse --record s.mouse", 2, "rediruv: --replay and --record name the same file 's.mouse'\n",
         "old", "none", "none"},
        {"", "--record new.mouse --screenshot nodir/../new.mouse", 2,
         "rediruv: --record and --screenshot name the same file 'nodir/../new.mouse'\n", "old", "none", "none"},
        // Links to a file not made yet lead where the writer would write.
        {"ln -s r.mouse L &&", "--record L --screenshot r.mouse", 2,
         "rediruv: --record and --screenshot name the same file 'r.mouse'\n", "old", "none", "none"},
        {"ln -s new.mouse L && ln -s new.mouse L2 &&", "--record L --screenshot L2", 2,
         "rediruv: --record and --screenshot name the same file 'L2'\n", "old", "none", "none"},
        {"ln -s r.mouse L && echo 'shot L' >> s.mouse &&", "--replay s.mouse --record r.mouse", 2,
         "rediruv: s.mouse:2: shot names the same file as --record\n", nullptr, "none", "none"},
        {"ln -s L2 L && ln -s ./s.mouse L2 && echo 'shot L' >> s.mouse &&", "--headless --replay s.mouse", 2,
         "rediruv: s.mouse:2: shot names the same file as --replay\n", nullptr, "none", "none"},
        // A loop of links cannot be written; it stays as it was (checked below).
        {"ln -s L L &&", "--headless --screenshot L", 2, "rediruv: cannot write L: Too many levels of symbolic links\n",
         "old", "none", "none"},
        {"ln -s L2 L && ln -s L L2 &&", "--replay s.mouse --record L", 2,
         "rediruv: cannot write L: Too many levels of symbolic links\n", "old", "none", "none"},
        {to_longest.c_str(), "--headless --screenshot x.png", 0, "", "old", "start", "none"},
        {"", to_too_long.c_str(), 2, refused_long.c_str(), "old", "none", "none"},
        {"echo 'shot ./s.mouse' >> s.mouse &&", "--headless --replay s.mouse --screenshot x.png", 2,
         "rediruv: s.mouse:2: shot names the same file as --replay\n", nullptr, "none", "none"},
        {"echo old > r.mouse && echo 'shot r.mouse' >> s.mouse &&", "--replay s.mouse --record r.mouse", 2,
         "rediruv: s.mouse:2: shot names the same file as --record\n", nullptr, "none", "old"},
        // No display: the run cannot start, the earlier recording and picture stay.
        {"echo old > r.mouse && echo old > x.png &&", "--replay s.mouse --record r.mouse --screenshot x.png", 1,
         nullptr, "old", "old", "old"},
        // A full disk, as a file size limit shows it: the earlier picture stays whole.
        {"echo old > x.png && trap '' XFSZ && ulimit -f 2 &&", "--headless --screenshot x.png", 1,
         "rediruv: cannot write x.png: File too large\n", "old", "old", "none"},
        {"", "--headless --screenshot /dev/full", 1, "rediruv: cannot write /dev/full: No space left on device\n",
         "old", "none", "none"},
        {"mkdir adir &&", "--headless --screenshot adir", 2, "rediruv: cannot write adir: Is a directory\n", "old",
         "none", "none"},
        // A NUL would cut the shot's name short, to the recording's: the line is refused.
        {"echo old > r.mouse && printf 'wait 5\\nshot r.mouse\\000.png\\n' > s.mouse &&", "--headless --replay s.mouse",
         2, "rediruv: s.mouse:2: a NUL byte in the line\n", nullptr, "none", "old"},
        // A shot that fails is said, and the run goes on: its screenshot is still written.
        {"echo 'shot nodir/y.png' >> s.mouse &&", "--headless --replay s.mouse --screenshot x.png", 1,
         "rediruv: s.mouse:2: cannot write nodir/y.png: No such file or directory\n", nullptr, "start", "none"},
        // Through a FIFO to a reader: written straight into it.
        {"mkfifo x.fifo && (cat x.fifo > x.png &) &&", "--headless --screenshot x.fifo", 0, "", "old", "start", "none"},
    };
    for (const Outcome& c : cases) {
        SCOPED_TRACE(std::string(c.before) + c.args);
        for (const char* name : {"x.png", "r.mouse", "new.mouse", "link.mouse", "x.fifo", "adir", "L", "L2"})
            fs::remove_all(dir_ / name);
        fs::remove(dir_ / longest);
        file("s.mouse", old);
        EXPECT_EQ(run(c.args, c.before), c.status);
        if (c.err) {
            EXPECT_EQ(err_, c.err);
        }
        if (c.script) {
            EXPECT_EQ(contents(dir_ / "s.mouse"), old);
        }
        auto expect = [&](const char* name, const std::string& want) {
            if (want == "none") EXPECT_FALSE(fs::exists(dir_ / name)) << name;
            else EXPECT_TRUE(contents(dir_ / name) == (want == "start" ? start : want + "\n")) << name;
        };
        // The reader of the FIFO may still be writing its copy.
        for (int i = 0; i < 100 && std::string(c.shot) == "start" && contents(dir_ / "x.png") != start; ++i)
            usleep(20000);
        expect("x.png", c.shot);
        expect("r.mouse", c.record);
        for (const auto& entry : fs::directory_iterator(dir_))
            EXPECT_NE(entry.path().extension(), ".part") << "a temporary left behind";
        if (c.err && std::string(c.err).find("symbolic links") != std::string::npos) {
            EXPECT_TRUE(fs::is_symlink(dir_ / "L")) << "the loop replaced";
        }
    }

    // A link to a picture not made yet: the picture is made where the link points, which stays.
    fs::create_directory(dir_ / "sub");
    fs::create_symlink("sub/t.png", dir_ / "dangling.png");
    EXPECT_EQ(run("--headless --screenshot dangling.png"), 0) << err_;
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.png"));
    EXPECT_EQ(contents(dir_ / "sub" / "t.png"), start);
}

// Targets that are no regular file are written straight into, and "-" is standard output.
struct Direct {
    const char* how;
    const char* command;  // BIN is the program; each leaves its status in status.txt
    int status;
    const char* err;   // err.txt, exactly
    const char* file;  // the start-up screen as x.png: "start", "none" (empty or missing), "old" (as it
                       // was) or "some" (a terminal's copy, its line ends turned into CR LF)
};

TEST_F(Run, TargetsThatAreNoRegularFileAreWrittenDirectly) {
    run_session("");
    ASSERT_TRUE(platform::write_png(platform::screen(), (dir_ / "start.png").string(), nullptr));
    const std::string start = contents(dir_ / "start.png");
    const Direct cases[] = {
        {"/dev/stdout, a pipe", "{ BIN --headless --screenshot /dev/stdout; echo $? >status.txt; } | cat >x.png", 0, "",
         "start"},
        {"-, a pipe", "{ BIN --headless --screenshot -; echo $? >status.txt; } | cat >x.png", 0, "", "start"},
        {"/dev/fd/3, a pipe",
         "{ BIN --headless --screenshot /dev/fd/3 3>&1 >/dev/null; echo $? >status.txt; } | cat >x.png", 0, "",
         "start"},
        {"-, a file", "BIN --headless --screenshot - >x.png; echo $? >status.txt", 0, "", "start"},
        {"/dev/stdout, a file", "BIN --headless --screenshot /dev/stdout >x.png; echo $? >status.txt", 0, "", "start"},
        {"/dev/fd/3, a file", "BIN --headless --screenshot /dev/fd/3 3>x.png; echo $? >status.txt", 0, "", "start"},
        {"/dev/null", "BIN --headless --screenshot /dev/null; echo $? >status.txt", 0, "", "none"},
        {"a terminal",
         "script -qec 'BIN --headless --screenshot /dev/tty' /dev/null </dev/null >x.png; echo $? >status.txt", 0, "",
         "some"},
        {"- closed", "BIN --headless --screenshot - >&-; echo $? >status.txt", 2,
         "rediruv: cannot write -: Bad file descriptor\n", "none"},
        // Standard output open only for reading is no output, by either name.
        {"- read-only", "echo old >x.png; BIN --headless --screenshot - 1<x.png; echo $? >status.txt", 2,
         "rediruv: cannot write -: Bad file descriptor\n", "old"},
        {"/dev/stdout read-only",
         "echo old >x.png; BIN --headless --screenshot /dev/stdout 1<x.png; echo $? >status.txt", 2,
         "rediruv: cannot write /dev/stdout: Bad file descriptor\n", "old"},
        {"/dev/fd/3 read-only", "echo old >x.png; BIN --headless --screenshot /dev/fd/3 3<x.png; echo $? >status.txt",
         2, "rediruv: cannot write /dev/fd/3: Bad file descriptor\n", "old"},
        {"- twice", "BIN --record - --screenshot - >x.png; echo $? >status.txt", 2,
         "rediruv: --record and --screenshot name the same file '-'\n", "none"},
        {"- and /dev/stdout", "BIN --record /dev/stdout --screenshot - >x.png; echo $? >status.txt", 2,
         "rediruv: --record and --screenshot name the same file '-'\n", "none"},
        {"a shot into -, the screenshot into a file",
         "BIN --headless --replay s.mouse --screenshot y.png >x.png; echo $? >status.txt", 0, "", "start"},
        {"/dev/fd/3 of a removed file",
         "exec 3<>x.png; rm x.png; BIN --headless --screenshot /dev/fd/3; echo $? >status.txt; cat /dev/fd/3 >x.png", 0,
         "", "start"},
        {"a script named -, played into -",
         "echo 'wait 5' >./-; BIN --headless --replay - --screenshot - >x.png; echo $? >status.txt", 0, "", "start"},
        // Past the checks, to the graphics start that finds no display.
        {"--record -", "BIN --record - >x.png; echo $? >status.txt", 1, nullptr, "none"},
    };
    file("s.mouse", "shot -\n");
    for (const Direct& c : cases) {
        SCOPED_TRACE(c.how);
        for (const char* name : {"x.png", "status.txt", "err.txt"}) fs::remove(dir_ / name);
        std::string command = c.command;
        for (size_t at; (at = command.find("BIN")) != std::string::npos;)
            command.replace(at, 3, "'" + std::string(REDIRUV_BINARY) + "' 2>>err.txt");
        file("run.sh", command + "\n");
        command = "cd '" + dir_.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY sh run.sh";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(contents(dir_ / "status.txt"), std::to_string(c.status) + "\n");
        if (c.err) {
            EXPECT_EQ(contents(dir_ / "err.txt"), c.err);
        }
        const std::string got = contents(dir_ / "x.png");
        if (std::string(c.file) == "start") EXPECT_TRUE(got == start) << got.size() << " bytes";
        else if (std::string(c.file) == "some") EXPECT_GT(got.size(), start.size() / 2);
        else if (std::string(c.file) == "old") EXPECT_EQ(got, "old\n");
        else EXPECT_EQ(got, "");
    }
}

// The program's signal mask (hex) from its status, for one of the /proc lines.
uint64_t signal_set(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stoull(line.substr(field.size() + 1), nullptr, 16);
    return 0;
}
bool in_set(uint64_t set, int signal) { return (set >> (signal - 1)) & 1; }

std::string wchan(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/wchan");
    std::string where;
    std::getline(in, where);
    return where;
}

// True when the run, or a process it started (a graph file is read in a child), waits in the
// kernel's routine what.
bool waits_in(pid_t pid, const std::string& what) {
    if (wchan(pid).find(what) != std::string::npos) return true;
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    for (pid_t child; children >> child;)
        if (wchan(child).find(what) != std::string::npos) return true;
    return false;
}

// How a stop signal ends a run, and what it leaves.
struct Stop {
    const char* how;
    int ignored;               // the run starts with this signal ignored (0: none)
    std::vector<int> signals;  // sent in turn, each once the last had its effect
    const char* script;        // replayed: long.mouse (far longer than the test), shots.mouse (2,000
                               // shots), fifo.mouse (a shot into y.fifo, which no one reads), big.mouse
                               // (long to read, no time at all); "": none
    const char* target;        // x.png, or x.fifo that no one reads
    size_t at_fifo;            // from this signal on, each is sent once the run waits for a FIFO's reader
    int status;                // exit status, or -N: ended by signal N
    bool drawn = true;         // the run had a screen, which status 0 writes
};

TEST_F(Run, StopSignalsEndTheRunInOrderOrAtOnce) {
    run_session("");
    ASSERT_TRUE(platform::write_png(platform::screen(), (dir_ / "start.png").string(), nullptr));
    const std::string start = contents(dir_ / "start.png");
    std::string endless, shots;
    for (int i = 0; i < 20; ++i) endless += "wait 3600000\n";
    for (int i = 0; i < 2000; ++i) shots += "shot y.png\nwait 10\n";
    file("long.mouse", endless);
    file("shots.mouse", shots + endless);
    file("fifo.mouse", "shot y.fifo\n" + endless);
    std::string big;
    for (int i = 0; i < 4 << 20; ++i) big += "up\n";
    file("big.mouse", big);

    constexpr size_t kNone = 9;
    const Stop cases[] = {
        {"SIGHUP, a closed terminal", 0, {SIGHUP}, "long.mouse", "x.png", kNone, 0},
        {"SIGINT", 0, {SIGINT}, "long.mouse", "x.png", kNone, 0},
        {"SIGTERM", 0, {SIGTERM}, "long.mouse", "x.png", kNone, 0},
        {"SIGINT ignored by who started it", SIGINT, {SIGINT, SIGTERM}, "long.mouse", "x.png", kNone, 0},
        {"SIGTERM while the FIFO waits for a reader", 0, {SIGTERM}, "", "x.fifo", 0, -SIGTERM},
        {"a second SIGINT, the first ended the run", 0, {SIGINT, SIGINT}, "long.mouse", "x.fifo", 1, -SIGINT},
        // A shot is no part of the run's end: the picture is given up, the run ends in order.
        {"SIGTERM while a shot waits for its FIFO's reader", 0, {SIGTERM}, "fifo.mouse", "x.png", 0, 0},
        {"SIGTERM among 2,000 shots", 0, {SIGTERM}, "shots.mouse", "x.png", kNone, 0},
        // Before the screen: the run ends there in order, and nothing is drawn or written.
        {"SIGTERM while the script is read", 0, {SIGTERM}, "big.mouse", "x.png", kNone, 0, false},
    };
    for (const Stop& c : cases) {
        SCOPED_TRACE(c.how);
        for (const char* name : {"x.png", "x.fifo", "y.fifo"}) fs::remove(dir_ / name);
        ASSERT_EQ(mkfifo((dir_ / "y.fifo").c_str(), 0644), 0);
        if (std::string(c.target) == "x.fifo") {
            ASSERT_EQ(mkfifo((dir_ / "x.fifo").c_str(), 0644), 0);
        }
        const std::string target = (dir_ / c.target).string(), script = (dir_ / c.script).string();
        std::vector<std::string> args = {REDIRUV_BINARY, "--headless", "--screenshot", target};
        if (*c.script) args.insert(args.end(), {"--replay", script});
        pid_t pid = fork();
        if (pid == 0) {
            for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, s == c.ignored ? SIG_IGN : SIG_DFL);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            freopen("/dev/null", "w", stderr);
            if (chdir(dir_.c_str()) != 0) _exit(127);
            execv(argv[0], argv.data());
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        auto ended = [&](int* status) { return waitpid(pid, status, WNOHANG) == pid; };
        auto until = [&](auto ready) {
            for (int i = 0; i < 1000 && !ready(); ++i) usleep(10000);
        };
        int status = 0;
        bool done = false;
        // Ready for the signal: its handler in place (or it waiting for the FIFO's reader).
        until([&] { return in_set(signal_set(pid, "SigCgt"), SIGTERM); });
        // The handlers come first thing, before the script is read: a run that must have its screen
        // is given time to draw it (and the shots' run to be well into them).
        if (c.drawn) usleep(300000);
        for (size_t i = 0; i < c.signals.size() && !done; ++i) {
            if (i >= c.at_fifo) until([&] { return wchan(pid) == "wait_for_partner"; });
            kill(pid, c.signals[i]);
            if (c.signals[i] == c.ignored) {
                usleep(300000);
                EXPECT_FALSE(done = ended(&status)) << "ended by an ignored signal";
            }
        }
        for (int i = 0; i < 3000 && !done; ++i) done = ended(&status) || (usleep(10000), false);
        if (!done) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "still running";
            continue;
        }
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), c.status);
        if (c.status == 0 && c.drawn) {
            EXPECT_TRUE(contents(target) == start) << "the screen at the end";
        }
        if (!c.drawn) {
            EXPECT_FALSE(fs::exists(target)) << "written without a screen";
        }
        for (const auto& entry : fs::directory_iterator(dir_))
            EXPECT_NE(entry.path().extension(), ".part") << "a temporary left behind";
    }
}

// A shot that cannot be written is said in one line, and the run goes on: the script's later
// shots, the drawing saved and the screenshot are written, and it ends with status 1.
TEST_F(Run, AFailedShotIsSaidAndTheRunGoesOn) {
    file("g.col", "p edge 3 3\ne 1 2\ne 2 3\ne 3 1\n");
    file("s.mouse", "wait 10\nshot nodir/a.png\nshot b.png\nclick 312 425\nwait 4000\nshot nodir/c.png\nshot d.png\n");
    EXPECT_EQ(run("--headless --open g.col --replay s.mouse --save s.dot --screenshot x.png"), 1);
    EXPECT_EQ(err_,
              "rediruv: s.mouse:2: cannot write nodir/a.png: No such file or directory\n"
              "rediruv: s.mouse:6: cannot write nodir/c.png: No such file or directory\n");
    EXPECT_TRUE(contents(dir_ / "b.png").starts_with("\x89PNG"));
    EXPECT_EQ(contents(dir_ / "d.png"), contents(dir_ / "x.png"));
    EXPECT_NE(contents(dir_ / "b.png"), contents(dir_ / "d.png"));  // coloured between them
    EXPECT_TRUE(contents(dir_ / "s.dot").find("fillcolor") != std::string::npos);
}

// A FIFO given to read that no writer opens, or one that a writer holds open and writes nothing
// to: the first stop signal ends the run in order, nothing written.
TEST_F(Run, TheFirstStopSignalEndsTheRunWhileAnInputWaits) {
    const struct {
        const char* option;
        bool writer;        // a writer holds the FIFO open, so the run waits in read(), not open()
        const char* waits;  // the kernel's routine the run then waits in
    } cases[] = {
        {"--replay", false, "wait_for_partner"},
        {"--replay", true, "pipe"},
        {"--open", false, "wait_for_partner"},
        {"--open", true, "pipe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + (c.writer ? ", a silent writer" : ", no writer"));
        for (const char* name : {"in.fifo", "x.png"}) fs::remove(dir_ / name);
        const std::string fifo = (dir_ / "in.fifo").string();
        ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
        const int writer = c.writer ? open(fifo.c_str(), O_RDWR) : -1;  // O_RDWR opens at once
        std::vector<std::string> args = {REDIRUV_BINARY, "--headless", "--screenshot", "x.png", c.option, fifo};
        const pid_t pid = fork();
        if (pid == 0) {
            for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            if (chdir(dir_.c_str()) != 0) _exit(127);
            execv(argv[0], argv.data());
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        int tries = 0;
        while (tries < 1000 && !waits_in(pid, c.waits)) ++tries, usleep(10000);
        EXPECT_LT(tries, 1000) << "never waited in " << c.waits;
        kill(pid, SIGTERM);
        int status = 0;
        bool done = false;
        for (int i = 0; i < 1000 && !done; ++i) done = waitpid(pid, &status, WNOHANG) == pid || (usleep(10000), false);
        if (!done) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "still running after one signal";
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        EXPECT_FALSE(fs::exists(dir_ / "x.png"));
        if (writer >= 0) close(writer);
    }
}

// A stop signal at any moment, from the first instant to the last write, leaves no temporary:
// early ones meet the checks that make and remove one beside each output, late ones the writes at
// the end (a second signal there ends the run at once).
TEST_F(Run, NoStopSignalLeavesATemporary) {
    file("g.col", "p edge 3 3\ne 1 2\ne 2 3\ne 3 1\n");
    file("s.mouse", "wait 10\n");
    const std::string binary = REDIRUV_BINARY;
    std::vector<std::string> args = {binary,     "--headless", "--open",       "g.col", "--replay", "s.mouse",
                                     "--record", "r.mouse",    "--screenshot", "x.png", "--save",   "s.dot"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto start = [&] {
        const pid_t pid = fork();
        if (pid == 0) {
            freopen("/dev/null", "w", stderr);
            if (chdir(dir_.c_str()) != 0) _exit(127);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return pid;
    };
    // How long a whole run takes here, for signals spread over all of it.
    const auto began = std::chrono::steady_clock::now();
    int status = 0;
    const pid_t first = start();
    ASSERT_GT(first, 0);
    waitpid(first, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    constexpr int kRuns = 60;
    for (int i = 0; i < kRuns; ++i) {
        const bool twice = i % 2 == 1;
        SCOPED_TRACE(std::to_string(i) + (twice ? ", two signals" : ", one signal"));
        const pid_t pid = start();
        ASSERT_GT(pid, 0);
        usleep(static_cast<useconds_t>(whole.count() * (i / 2) / (kRuns / 2)));
        kill(pid, SIGTERM);
        if (twice) kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
        const int ended = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        EXPECT_TRUE(ended == 0 || ended == -SIGTERM) << ended;
        for (const auto& entry : fs::directory_iterator(dir_))
            EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
    }
}

// Mounts the scratch directory's `from` over its `onto` for the test's length, or says why not.
class Mount {
public:
    Mount(const fs::path& from, const fs::path& onto) : onto_(onto) {
        const std::string command = "mount --bind '" + from.string() + "' '" + onto.string() + "' 2>/dev/null";
        mounted_ = std::system(command.c_str()) == 0;
    }
    ~Mount() {
        if (mounted_ && std::system(("umount '" + onto_.string() + "'").c_str()) != 0) ADD_FAILURE() << "still mounted";
    }
    bool mounted() const { return mounted_; }

private:
    fs::path onto_;
    bool mounted_ = false;
};

// A bind mount gives a directory two names and puts one file over another's name: a file not made
// yet is known by its directory's device and inode, and a file that is a mount point, which no
// rename can replace, is written directly.
// Outputs of short names at a path as long as the file system takes (PATH_MAX less its NUL),
// where no path of a temporary beside them fits: the run writes each whole and leaves no
// temporary.
TEST_F(Run, OutputsAtTheLongestPathAreWritten) {
    const size_t name = 5;  // "a.png"
    fs::path deep = dir_;
    while (PATH_MAX - 1 - name - 1 - deep.string().size() - 1 > NAME_MAX) deep /= std::string(200, 'd');
    deep /= std::string(PATH_MAX - 1 - name - 1 - deep.string().size() - 1, 'e');
    fs::create_directories(deep);
    const std::string shot = (deep / "a.png").string(), screenshot = (deep / "b.png").string(),
                      save = (deep / "c.col").string();
    ASSERT_EQ(shot.size(), size_t{PATH_MAX - 1});
    std::ofstream(screenshot) << "old";  // one replaced, the others made
    ASSERT_EQ(contents(screenshot), "old");
    file("g.col", "p edge 2 1\ne 1 2\n");
    file("s.mouse", "wait 10\nshot " + shot + "\nwait 10\n");
    EXPECT_EQ(run("--headless --open g.col --replay s.mouse --screenshot " + screenshot + " --save " + save), 0);
    EXPECT_EQ(err_, "");
    EXPECT_TRUE(contents(shot).starts_with("\x89PNG"));
    EXPECT_TRUE(contents(screenshot).starts_with("\x89PNG"));
    EXPECT_TRUE(contents(save).starts_with("c drawn with rediruv\np edge 2 1\n"));
    for (const auto& entry : fs::directory_iterator(deep))
        EXPECT_NE(entry.path().extension(), ".part") << "a temporary left behind";
}

TEST_F(Run, BindMountsAreSeenThrough) {
    fs::create_directories(dir_ / "sub");
    fs::create_directories(dir_ / "alias");
    file("other.png", "old\n");
    file("x.png", "");
    const Mount directory(dir_ / "sub", dir_ / "alias"), over(dir_ / "other.png", dir_ / "x.png");
    if (!directory.mounted() || !over.mounted()) GTEST_SKIP() << "no bind mounts here (not root)";

    EXPECT_EQ(run("--record sub/new.mouse --screenshot alias/new.mouse"), 2);
    EXPECT_EQ(err_, "rediruv: --record and --screenshot name the same file 'alias/new.mouse'\n");
    file("g.col", "p edge 2 1\ne 1 2\n");
    file("s.mouse", "shot alias/new.mouse\n");
    EXPECT_EQ(run("--headless --open g.col --replay s.mouse --record sub/new.mouse"), 2);
    EXPECT_EQ(err_, "rediruv: s.mouse:1: shot names the same file as --record\n");

    run_session("");
    ASSERT_TRUE(platform::write_png(platform::screen(), (dir_ / "start.png").string(), nullptr));
    EXPECT_EQ(run("--headless --screenshot x.png"), 0) << err_;
    EXPECT_TRUE(contents(dir_ / "other.png") == contents(dir_ / "start.png"));
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_NE(entry.path().extension(), ".part") << "a temporary left behind";
}

// Root replacing another user's file gives it back to its owner, with its group and mode.
TEST_F(Run, AReplacedFileKeepsItsOwnerAndMode) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const fs::path x = dir_ / "g.png";
    file("g.png", "old\n");
    ASSERT_EQ(chown(x.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(x.c_str(), 0640), 0);
    EXPECT_EQ(run("--headless --screenshot g.png"), 0) << err_;
    struct stat st;
    ASSERT_EQ(stat(x.c_str(), &st), 0);
    EXPECT_NE(contents(x), "old\n");
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(Run, HeadlessScreenshotIsTheStartUpScreen) {
    ASSERT_EQ(run("--headless --screenshot start.png"), 0);
    EXPECT_EQ(err_, "");

    run_session("");  // the start-up screen, drawn here
    ASSERT_TRUE(platform::write_png(platform::screen(), (dir_ / "expected.png").string(), nullptr));
    EXPECT_TRUE(contents(dir_ / "start.png") == contents(dir_ / "expected.png"));
}

// --exact, or a script's `exact` line, or both, reach the program: the same screen as a session
// run here with it.
TEST_F(Run, ExactOptionEndsColoreaWithTheChromaticNumber) {
    const std::string script_text =
        drawing_session(6, {{0, 3}, {0, 5}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}});
    exacto = 1;
    run_session(script_text);
    ASSERT_TRUE(shows_text(30, 340, "Cromatico: 4", 1));
    ASSERT_TRUE(platform::write_png(platform::screen(), (dir_ / "expected.png").string(), nullptr));

    const struct {
        const char* option;
        const char* line;
    } cases[] = {{"--exact", ""}, {"", "exact\n"}, {"--exact", "exact\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.line);
        fs::remove(dir_ / "exact.png");
        file("k4.mouse", c.line + script_text);
        ASSERT_EQ(run(std::string("--headless ") + c.option + " --replay k4.mouse --screenshot exact.png"), 0);
        EXPECT_EQ(err_, "");
        EXPECT_TRUE(contents(dir_ / "exact.png") == contents(dir_ / "expected.png"));
    }
}

// The line names the display that could not be opened, or says that none is set, and what to
// do instead. No server
// listens on display 9999, nor on the Wayland socket named.
TEST_F(Run, NoDisplayIsAGraphicsErrorThatNamesTheDisplay) {
    const std::string wayland = "XDG_RUNTIME_DIR='" + dir_.string() + "' WAYLAND_DISPLAY=rediruv-none";
    const struct {
        std::string display;
        const char* why;
    } cases[] = {
        {"", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"DISPLAY=", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"DISPLAY=:9999", "cannot open X display ':9999'"},
        {"DISPLAY=\"$(printf ':9999\\033[2J\\nx')\"", "cannot open X display ':9999\\x1B[2J\\x0Ax'"},
        {wayland, "cannot connect to Wayland display 'rediruv-none'"},
        {"DISPLAY=:9999 " + wayland, "cannot open X display ':9999' nor Wayland display 'rediruv-none'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(run("", "", c.display), 1);
        EXPECT_EQ(out_, "");
        EXPECT_EQ(err_, std::string(" Graphics System Error: Graphics hardware not detected (no display: ") + c.why +
                            "): give --headless, or run on a display\n");
    }
}

// A reader that goes away is a write that fails with its reason, not the end of the run.
TEST_F(Run, AReaderThatLeavesIsAFailedWrite) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    platform::install_stop_signals();
    std::string error;
    EXPECT_FALSE(platform::write_whole("/dev/fd/" + std::to_string(ends[1]), "bytes", &error));
    EXPECT_EQ(error, "Broken pipe");
    close(ends[1]);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) std::signal(s, SIG_DFL);
}

TEST_F(Run, StopSignalEndsTheNextPollOrDelay) {
    platform::use_script("wait 3600000\n");
    platform::install_stop_signals();
    platform::poll_mouse();
    std::raise(SIGTERM);
    EXPECT_THROW(delay(10), platform::RunEnded);
    EXPECT_THROW(platform::poll_mouse(), platform::RunEnded);
    platform::clear_stop_request();
    std::raise(SIGINT);
    EXPECT_THROW(platform::poll_mouse(), platform::RunEnded);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

// On the wall clock a script keeps its pace from unpaced_until on: the part before it (a
// drawing the program made) plays at once, the polls and a delay that straddles its end
// included, and the pace counts from where it ends.
TEST_F(Run, ScriptPlaysAtOnceUpToUnpacedUntilAndKeepsPaceFromThere) {
    using std::chrono::steady_clock;
    platform::use_real_clock();
    platform::Script script = platform::parse_script("wait 19900\nmove 5 5\nwait 400\nmove 6 6\nwait 10\n", "s");
    script.unpaced_until = 20000;
    platform::set_script(std::move(script));
    const steady_clock::time_point began = steady_clock::now();
    while (platform::poll_mouse().x != 5) {
    }
    const steady_clock::time_point first_move = steady_clock::now();
    delay(200);  // to script time 20100, 100 ms of it paced
    while (platform::poll_mouse().x != 6) {
    }
    const steady_clock::time_point second_move = steady_clock::now();
    // Paced from the start, the first move would come 19.9 s in; unpaced throughout, the
    // second right after it.
    EXPECT_LT(second_move - began, std::chrono::seconds(10));
    EXPECT_GE(second_move - first_move, std::chrono::milliseconds(300 - 16 - 1));  // within a frame
    EXPECT_EQ(platform::virtual_ms(), 20301);
}

}  // namespace
