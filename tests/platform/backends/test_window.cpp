// SPDX-License-Identifier: MIT
// The window as a user meets it: the real program in a real X server showing the start-up
// screen at 2x, recording the pointer, and ending in order however its window goes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/fixture.h"
#include "platform/harness/png_writer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A child process, killed and reaped when it goes out of scope; its stderr is kept in a file
// so a wait that fails can say what the process said and how it ended.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, int stdout_fd = -1)
        : name_(argv.front()) {
        static int count = 0;
        err_path_ = fs::path(testing::TempDir()) /
                    ("rediruv_child_" + std::to_string(getpid()) + "_" + std::to_string(++count) + ".err");
        std::vector<char*> args, envs;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // The given variables replace any of the same name.
        auto overridden = [&](const char* var) {
            for (const auto& e : env)
                if (std::strncmp(var, e.c_str(), e.find('=') + 1) == 0) return true;
            return false;
        };
        for (char** e = environ; *e; ++e)
            if (!overridden(*e)) envs.push_back(*e);
        for (const auto& e : env) envs.push_back(const_cast<char*>(e.c_str()));
        envs.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
        posix_spawn_file_actions_addopen(&actions, 2, err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Whatever the test was started with (a background job ignores SIGINT), the program
        // starts with the signals at their defaults, as from a terminal.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        if (posix_spawnp(&pid_, args[0], &actions, &attributes, args.data(), envs.data()) != 0) pid_ = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        fs::remove(err_path_);
    }
    pid_t pid() const { return pid_; }
    // The exit status once it ends within the timeout; -1 when killed by a signal.
    std::optional<int> wait(std::chrono::milliseconds timeout) {
        auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (pid_ > 0) {
                int status;
                if (waitpid(pid_, &status, WNOHANG) == pid_) {
                    pid_ = -1;
                    ended_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                    how_ = WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                                             : "killed by signal " + std::to_string(WTERMSIG(status));
                }
            }
            if (ended_ || std::chrono::steady_clock::now() >= end) return ended_;
            std::this_thread::sleep_for(20ms);
        }
    }
    // What it has written on stderr.
    std::string err() const { return contents(err_path_); }
    // How it stands and what it wrote on stderr, for a failure message.
    std::string report() {
        wait(0ms);
        const std::string err = contents(err_path_);
        return name_ + " " + (pid_ > 0 ? "still running" : how_) +
               (err.empty() ? ", nothing on stderr" : ", stderr:\n" + err);
    }

private:
    std::string name_;
    fs::path err_path_;
    pid_t pid_ = -1;
    std::optional<int> ended_;
    std::string how_;
};

// Runs a command with a time limit and returns its output.
std::string output_of(const std::string& command) {
    std::string out;
    if (FILE* p = popen(("timeout 10 " + command + " 2>/dev/null").c_str(), "r")) {
        char buffer[65536];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, got);
        pclose(p);
    }
    return out;
}

struct Image {
    int width = 0, height = 0;
    std::string rgb;
    const char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// A binary PPM (P6) as xwdtopnm writes it: 8-bit samples, or 16-bit ones (kept: the high byte).
std::optional<Image> parse_ppm(const std::string& data) {
    std::istringstream in(data);
    std::string magic;
    int maxval;
    Image image;
    if (!(in >> magic >> image.width >> image.height >> maxval) || magic != "P6") return std::nullopt;
    if (maxval != 255 && maxval != 65535) return std::nullopt;
    in.get();
    const size_t offset = static_cast<size_t>(in.tellg());
    const size_t samples = static_cast<size_t>(image.width) * image.height * 3;
    const size_t bytes = maxval == 255 ? 1 : 2;
    if (data.size() < offset + samples * bytes) return std::nullopt;
    image.rgb.resize(samples);
    for (size_t i = 0; i < samples; ++i) image.rgb[i] = data[offset + i * bytes];
    return image;
}

// Pixels of the window at (left, top) that differ from the screen scaled by `scale`.
long mismatches(const Image& root, int left, int top, int scale) {
    if (left < 0 || top < 0 || left + scale * platform::kWidth > root.width ||
        top + scale * platform::kHeight > root.height)
        return -1;
    long wrong = 0;
    for (int y = 0; y < scale * platform::kHeight; ++y)
        for (int x = 0; x < scale * platform::kWidth; ++x) {
            platform::Rgb c = platform::kPalette[px(x / scale, y / scale)];
            const char* p = root.at(left + x, top + y);
            if (static_cast<uint8_t>(p[0]) != c.r || static_cast<uint8_t>(p[1]) != c.g ||
                static_cast<uint8_t>(p[2]) != c.b)
                ++wrong;
        }
    return wrong;
}

// Starts Xvfb on a free display; returns the display number (empty on failure). It never
// resets: it keeps what clients set on the root window after they leave, and a server that
// resets as its last client leaves drops any connection being made meanwhile (the next
// program's, "cannot open X display" under load).
std::string start_xvfb(std::optional<Child>* server, const std::string& screen = "1600x1200x24") {
    int fds[2];
    if (pipe(fds) != 0) return "";
    server->emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                             "-nolisten", "tcp", "-noreset"},
                    std::vector<std::string>{});
    close(fds[1]);
    std::string number;
    pollfd pfd{fds[0], POLLIN, 0};
    char c;
    while (poll(&pfd, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    return number;
}

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// The window titled rediruv, once the X server has it; nullopt when none came in time or the
// program ended first.
std::optional<Geometry> find_window(const std::string& x_env, Child& program) {
    for (auto end = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(100ms)) {
        std::istringstream shell(output_of(x_env + "xdotool search --name '^rediruv$' getwindowgeometry --shell"));
        std::map<std::string, int> values;
        for (std::string line; std::getline(shell, line);)
            if (auto eq = line.find('=');
                eq != std::string::npos && line.substr(0, eq) != "WINDOW" && line.substr(0, eq) != "SCREEN")
                values[line.substr(0, eq)] = std::stoi(line.substr(eq + 1));
        if (values.size() == 4) return Geometry{values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
        if (program.wait(0ms)) break;
    }
    return std::nullopt;
}

// Waits until the window shows the screen at `scale`, which it does only once the program is
// past its start; returns the pixels that still differ (-1: no picture of the window).
long wait_for_screen(const std::string& x_env, const Geometry& g, int scale, Child& program) {
    long wrong = -1;
    for (auto end = std::chrono::steady_clock::now() + 30s; wrong != 0 && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(100ms)) {
        std::optional<Image> root = parse_ppm(output_of(x_env + "sh -c 'xwd -root -silent | xwdtopnm'"));
        if (root) wrong = mismatches(*root, g.x, g.y, scale);
        if (program.wait(0ms)) break;
    }
    return wrong;
}

class Window : public Rediruv {};

TEST_F(Window, ShowsTheScreenMapsThePointerAndEndsOnSigterm) {
    run_session("");  // the start-up screen the window must show

    std::optional<Child> server;
    std::string number = start_xvfb(&server);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string display = ":" + number;
    const std::string x_env = "env DISPLAY=" + display + " ";
    fs::path record = fs::path(testing::TempDir()) / ("rediruv_window_" + std::to_string(getpid()) + ".mouse");

    Child program({REDIRUV_BINARY, "--scale", "2", "--record", record.string()}, {"DISPLAY=" + display});
    ASSERT_GT(program.pid(), 0);

    std::optional<Geometry> geometry = find_window(x_env, program);
    ASSERT_TRUE(geometry) << "no window titled rediruv\n" << program.report() << "\n" << server->report();
    EXPECT_EQ(geometry->width, 2 * platform::kWidth);
    EXPECT_EQ(geometry->height, 2 * platform::kHeight);
    const int left = geometry->x, top = geometry->y;
    EXPECT_EQ(wait_for_screen(x_env, *geometry, 2, program), 0)
        << "pixels of the window that differ from the start-up screen at 2x\n"
        << program.report();

    // Each screen pixel is 2 x 2 window pixels; aim at the middle of one.
    output_of(x_env + "xdotool mousemove " + std::to_string(left + 2 * 123 + 1) + " " +
              std::to_string(top + 2 * 45 + 1));
    std::this_thread::sleep_for(500ms);  // let a poll see it
    output_of(x_env + "xdotool mousemove " + std::to_string(left + 2 * 639 + 1) + " " +
              std::to_string(top + 2 * 479 + 1));
    std::this_thread::sleep_for(500ms);

    kill(program.pid(), SIGTERM);
    EXPECT_EQ(program.wait(10s), std::optional<int>(0)) << program.report();
    std::string recorded = contents(record);
    EXPECT_NE(recorded.find("\nmove 123 45\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\nmove 639 479\n"), std::string::npos) << recorded;
    fs::remove(record);
}

// The title names the vertex under the pointer, number and name, while the screen keeps its
// numbers; away from every vertex it is the program's name again.
TEST_F(Window, TheTitleNamesTheVertexUnderThePointer) {
    std::optional<Child> server;
    std::string number = start_xvfb(&server);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string x_env = "env DISPLAY=" + number.insert(0, ":") + " ";
    const fs::path graph = fs::path(testing::TempDir()) / ("rediruv_named_" + std::to_string(getpid()) + ".col");
    std::ofstream(graph) << "p edge 2 1\ne 1 2\nc rediruv position 1 150 100\nc rediruv position 2 500 300\n"
                            "c rediruv name 1 Algebra\n";
    Child program({REDIRUV_BINARY, "--scale", "1", "--open", graph.string()}, {"DISPLAY=" + number});
    std::optional<Geometry> geometry = find_window(x_env, program);
    ASSERT_TRUE(geometry) << "no window titled rediruv\n" << program.report();
    auto titled = [&](const std::string& title) {
        for (auto end = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < end;
             std::this_thread::sleep_for(100ms))
            if (!output_of(x_env + "xdotool search --name '^" + title + "$'").empty()) return true;
        return false;
    };
    auto point = [&](int x, int y) {
        output_of(x_env + "xdotool mousemove " + std::to_string(geometry->x + x) + " " +
                  std::to_string(geometry->y + y));
    };
    point(152, 103);
    EXPECT_TRUE(titled("rediruv - 1: Algebra")) << program.report();
    point(500, 300);  // vertex 2 has no name
    EXPECT_TRUE(titled("rediruv")) << program.report();
    point(150, 100);
    EXPECT_TRUE(titled("rediruv - 1: Algebra")) << program.report();
    kill(program.pid(), SIGTERM);
    EXPECT_EQ(program.wait(10s), std::optional<int>(0)) << program.report();
    EXPECT_EQ(program.err(), "rediruv: " + graph.string() + ": vertex 1 is Algebra\n");
    fs::remove(graph);
}

struct Ending {
    const char* how;
    int signal;           // sent to the program, or
    const char* xdotool;  // done to its window by another X client, or
    bool server_gone;     // the X server killed
    const char* record;   // --record target ("": none)
    const char* err;      // stderr, exactly
};

// Every way a window goes ends the run in order, with the sanitizers' leak check on: status 0
// and the last screen written, and the recording too, or one line saying why it was not.
TEST_F(Window, EndsInOrderHoweverTheWindowGoes) {
    run_session("");
    const fs::path dir = fs::path(testing::TempDir()) / ("rediruv_ending_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path shot = dir / "last.png", expected = dir / "expected.png", record = dir / "r.mouse";
    ASSERT_TRUE(platform::write_png(platform::screen(), expected.string(), nullptr));

    const Ending endings[] = {
        {"SIGINT", SIGINT, nullptr, false, "", ""},
        {"SIGHUP, its terminal closed", SIGHUP, nullptr, false, "r.mouse", ""},
        {"SIGTERM, the recording on a full disk", SIGTERM, nullptr, false, "/dev/full",
         "rediruv: cannot write /dev/full: No space left on device\n"},
        {"destroyed", 0, "windowclose", false, "r.mouse", ""},
        {"connection killed", 0, "windowkill", false, "", ""},
        {"the X server gone", 0, nullptr, true, "r.mouse", ""},
    };
    std::optional<Child> server;
    std::string number;
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.how);
        if (!server) number = start_xvfb(&server);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        const std::string x_env = "env DISPLAY=:" + number + " ";
        fs::remove(shot);
        fs::remove(record);
        std::vector<std::string> argv = {REDIRUV_BINARY, "--scale", "1", "--screenshot", shot.string()};
        if (*e.record) argv.insert(argv.end(), {"--record", e.record[0] == '/' ? e.record : (dir / e.record).string()});
        Child program(argv, {"DISPLAY=:" + number});
        ASSERT_GT(program.pid(), 0);
        std::optional<Geometry> geometry = find_window(x_env, program);
        ASSERT_TRUE(geometry) << "no window titled rediruv\n" << program.report() << "\n" << server->report();
        // A user's hand comes after the window shows its picture; ending it sooner is a race
        // this test does not look at.
        ASSERT_EQ(wait_for_screen(x_env, *geometry, 1, program), 0) << program.report();
        const std::string find = x_env + "xdotool search --name '^rediruv$'";
        if (e.signal) kill(program.pid(), e.signal);
        else if (e.xdotool) output_of(find + " " + e.xdotool);
        else server.reset();
        const int status = e.err[0] ? 1 : 0;
        EXPECT_EQ(program.wait(20s), std::optional<int>(status)) << program.report();
        EXPECT_EQ(program.err(), e.err);
        EXPECT_TRUE(contents(shot) == contents(expected)) << "the last screen, written at the end";
        if (std::string(e.record) == "r.mouse") {
            EXPECT_EQ(contents(record).rfind("# recorded by rediruv\nstart ", 0), 0u) << contents(record);
        }
    }
    fs::remove_all(dir);
}

// The window carries the program's own icon, the theme's 64 x 64 picture pixel for pixel, for
// the task bar and the window switcher.
TEST_F(Window, ShowsTheProgramsIcon) {
    std::optional<Image> icon = parse_ppm(output_of("pngtopnm " REDIRUV_SOURCE_DIR "/data/icons/64.png"));
    ASSERT_TRUE(icon && icon->width == 64 && icon->height == 64) << "data/icons/64.png through pngtopnm";
    std::optional<Child> server;
    std::string number = start_xvfb(&server);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string x_env = "env DISPLAY=:" + number + " ";
    Child program({REDIRUV_BINARY, "--scale", "1"}, {"DISPLAY=:" + number});
    ASSERT_TRUE(find_window(x_env, program)) << program.report();

    // _NET_WM_ICON = width, height, then a 0xAARRGGBB word a pixel, row by row.
    std::string property = output_of(x_env + "xprop -name rediruv -notype 32c _NET_WM_ICON");
    std::replace(property.begin(), property.end(), ',', ' ');
    std::istringstream words(property.substr(std::min(property.find('='), property.size() - 1) + 1));
    std::vector<uint32_t> values;
    for (uint64_t v; words >> v;) values.push_back(static_cast<uint32_t>(v));
    ASSERT_GE(values.size(), 2u) << property;
    ASSERT_EQ(values[0], 64u);
    ASSERT_EQ(values[1], 64u);
    ASSERT_EQ(values.size(), 2u + 64 * 64);
    long wrong = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const auto* p = reinterpret_cast<const uint8_t*>(icon->at(x, y));
            const uint32_t want = 0xFF000000u | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
            wrong += values[2 + static_cast<size_t>(y) * 64 + x] != want;
        }
    EXPECT_EQ(wrong, 0) << "icon pixels that differ from data/icons/64.png";
    kill(program.pid(), SIGTERM);
    EXPECT_EQ(program.wait(10s), std::optional<int>(0)) << program.report();
}

// A desktop of 800 x 600 with a panel of 40 along the top: a scale that does not fit is reduced
// with one line saying so, the default says nothing, the window lies wholly in the usable area,
// and it asks the window manager never to be made smaller than the screen.
TEST_F(Window, FitsASmallDesktopAndNeverShrinksBelowTheScreen) {
    run_session("");
    std::optional<Child> server;
    std::string number = start_xvfb(&server, "800x600x24");
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string x_env = "env DISPLAY=:" + number + " ";
    output_of(x_env + "xprop -root -f _NET_WORKAREA 32cccc -set _NET_WORKAREA '0, 40, 800, 560'");

    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--scale", "2"}, "rediruv: --scale 2 does not fit the desktop's usable 800 x 560; using 1\n"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        std::vector<std::string> argv{REDIRUV_BINARY};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        Child program(argv, {"DISPLAY=:" + number});
        ASSERT_GT(program.pid(), 0);
        std::optional<Geometry> g = find_window(x_env, program);
        ASSERT_TRUE(g) << "no window titled rediruv\n" << program.report();
        EXPECT_EQ(g->width, platform::kWidth);
        EXPECT_EQ(g->height, platform::kHeight);
        EXPECT_TRUE(g->x >= 0 && g->y >= 40 && g->x + g->width <= 800 && g->y + g->height <= 600)
            << g->x << "," << g->y;
        EXPECT_EQ(wait_for_screen(x_env, *g, 1, program), 0) << program.report();
        const std::string hints =
            output_of(x_env + "sh -c 'xprop -id $(xdotool search --name ^rediruv$) WM_NORMAL_HINTS'");
        EXPECT_NE(hints.find("minimum size: 640 by 480"), std::string::npos) << hints;
        kill(program.pid(), SIGTERM);
        EXPECT_EQ(program.wait(10s), std::optional<int>(0)) << program.report();
        EXPECT_EQ(program.err(), c.err);
    }
}

// A session played in the window: each change reaches it, only the parts that changed being
// presented, until it shows exactly the screen the same session leaves headless.
TEST_F(Window, ShowsEveryChangeOfASession) {
    std::string script;
    for (auto [x, y] : {std::pair{160, 425},
                        {150, 100},
                        {350, 200},
                        {500, 120},
                        {160, 425},  // three vertices
                        {237, 425},
                        {155, 105},
                        {345, 195},  // one segment
                        {237, 425},
                        {355, 205},
                        {495, 125},  // another
                        {237, 425},
                        {400, 60},
                        {237, 425},   // a band, then out without a segment
                        {390, 425}})  // "Refresh"
        // Presses long and far apart: a busy machine may keep the program from its polls a while.
        script += "move " + std::to_string(x) + " " + std::to_string(y) + "\ndown\nwait 150\nup\nwait 450\n";
    run_session(script);
    const fs::path path = fs::path(testing::TempDir()) / ("rediruv_changes_" + std::to_string(getpid()) + ".mouse");
    std::ofstream(path) << script;

    std::optional<Child> server;
    std::string number = start_xvfb(&server);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string x_env = "env DISPLAY=:" + number + " ";
    Child program({REDIRUV_BINARY, "--scale", "2", "--replay", path.string()}, {"DISPLAY=:" + number});
    ASSERT_GT(program.pid(), 0);
    std::optional<Geometry> g = find_window(x_env, program);
    ASSERT_TRUE(g) << "no window titled rediruv\n" << program.report();
    EXPECT_EQ(wait_for_screen(x_env, *g, 2, program), 0) << "pixels that differ from the session's last screen\n"
                                                         << program.report();
    kill(program.pid(), SIGTERM);
    EXPECT_EQ(program.wait(10s), std::optional<int>(0)) << program.report();
    fs::remove(path);
}

// A session a hand plays into the window as xdotool steps ("at X Y": to screen pixel X, Y);
// SIGTERM ends it.
struct Hand {
    const char* how;
    std::vector<std::string> steps;
    bool exact;  // the live run with --exact, which its recording then carries
};

// "at X Y" in screen pixels becomes a move in root pixels of the window at (left, top).
std::string xdotool_steps(const std::vector<std::string>& steps, int left, int top) {
    std::string out;
    for (const std::string& step : steps) {
        int x, y;
        if (std::sscanf(step.c_str(), "at %d %d", &x, &y) == 2)
            out += " mousemove " + std::to_string(left + x) + " " + std::to_string(top + y);
        else out += " " + step;
    }
    return out;
}

TEST_F(Window, RecordingsReplayToTheLiveScreen) {
    run_session("");
    const fs::path dir = fs::path(testing::TempDir()) / ("rediruv_replay_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path record = dir / "live.mouse", live = dir / "live.png", replayed = dir / "replayed.png";

    std::optional<Child> server;
    std::string number = start_xvfb(&server);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string x_env = "env DISPLAY=:" + number + " ";

    // Holds close to the 200 ms a vertex and the 300 ms a segment wait, from the button's own
    // repaint on; the credits' 3 s of waits, clicked into and ended in.
    auto hold = [](const char* at, int ms) {
        return std::vector<std::string>{at, "mousedown 1", "sleep 0." + std::to_string(ms), "mouseup 1", "sleep 0.1"};
    };
    auto steps = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const std::vector<std::string> vertex_a = {"at 100 100", "click 1", "sleep 0.3"},
                                   vertex_b = {"at 300 250", "click 1", "sleep 0.3"};
    const Hand hands[] = {
        {"Nodo held 195 to 210 ms",
         steps({hold("at 160 425", 195),
                vertex_a,
                hold("at 160 425", 198),
                vertex_b,
                hold("at 160 425", 200),
                hold("at 160 425", 202),
                hold("at 160 425", 205),
                hold("at 160 425", 210),
                {"sleep 0.3"}}),
         false},
        {"Arista held 195 to 210 ms",
         steps({hold("at 160 425", 100),
                vertex_a,
                vertex_b,
                hold("at 160 425", 100),
                hold("at 237 425", 195),
                {"at 104 96", "click 1", "sleep 0.1", "at 296 254", "click 1", "sleep 0.4"},
                hold("at 237 425", 205),
                hold("at 237 425", 210),
                {"sleep 0.3"}}),
         false},
        {"a click during the credits",
         steps({hold("at 462 425", 80), {"sleep 1", "at 160 425", "click 1", "sleep 2.6"}}), false},
        {"ended during the credits", steps({hold("at 462 425", 80), {"sleep 1.3"}}), false},
        {"an edge coloured with --exact",
         steps({hold("at 160 425", 100),
                vertex_a,
                vertex_b,
                hold("at 160 425", 100),
                hold("at 237 425", 100),
                {"at 104 96", "click 1", "sleep 0.1", "at 296 254", "click 1", "sleep 0.4"},
                hold("at 310 425", 100),
                {"sleep 0.5"}}),
         true},
    };
    for (const Hand& h : hands) {
        SCOPED_TRACE(h.how);
        fs::remove(live);
        fs::remove(replayed);
        std::vector<std::string> args = {REDIRUV_BINARY,  "--scale",      "1",          "--record",
                                         record.string(), "--screenshot", live.string()};
        if (h.exact) args.push_back("--exact");
        Child program(args, {"DISPLAY=:" + number});
        std::optional<Geometry> geometry = find_window(x_env, program);
        ASSERT_TRUE(geometry) << "no window titled rediruv\n" << program.report() << "\n" << server->report();
        ASSERT_EQ(wait_for_screen(x_env, *geometry, 1, program), 0) << program.report();
        output_of(x_env + "xdotool" + xdotool_steps(h.steps, geometry->x, geometry->y));
        kill(program.pid(), SIGTERM);
        ASSERT_EQ(program.wait(20s), std::optional<int>(0)) << program.report();

        Child replay({REDIRUV_BINARY, "--headless", "--replay", record.string(), "--screenshot", replayed.string()},
                     {});
        ASSERT_EQ(replay.wait(20s), std::optional<int>(0)) << replay.report();
        EXPECT_TRUE(fs::exists(live));
        EXPECT_TRUE(contents(replayed) == contents(live)) << "the replay's screen is not the live one\n"
                                                          << contents(record);
    }
    fs::remove_all(dir);
}

// Presses for ms milliseconds, each held hold(i) ms and released 1 ms before the next, at the
// points at(i) gives: a script whose actions lie a millisecond or two apart, so that some fall
// just before, at and just after the end of each of the program's waits.
template <class At, class Hold>
std::string presses(int ms, At at, Hold hold) {
    std::string script;
    for (int i = 0, t = 0; t < ms; t += hold(i) + 1, ++i) {
        const auto [x, y] = at(i);
        script += "move " + std::to_string(x) + " " + std::to_string(y) + "\ndown\nwait " + std::to_string(hold(i)) +
                  "\nup\nwait 1\n";
    }
    return script;
}

// The i-th point of the work area: never in the row or the column of the one before.
std::pair<int, int> work_point(int i) { return {30 + (i * 97) % 580, 40 + (i * 61) % 280}; }

// Played in the window, a script is played on the run's account, as headless, and the wall
// clock only sets its pace: on a machine kept busy by other replays and by processes that spin,
// every replay reaches the screen the headless replay reaches, and its recording replays
// headlessly to its own last screen.
TEST_F(Window, ScriptsPlayAsHeadlessUnderLoad) {
    const fs::path dir = fs::path(testing::TempDir()) / ("rediruv_load_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::pair<int, int> nodo{160, 425}, arista{237, 425};
    auto vertices_and_exits = [&](int i) { return i % 4 == 0 ? nodo : work_point(i); };
    const std::string one_ms_apart = presses(1500, vertices_and_exits, [](int) { return 1; });
    // Presses of 1 to 9 ms through the segments' waits and the end of the credits. Whatever the
    // edge mode was left at, two clicks in the work area end it, so "INF" is seen.
    auto varied = [](int i) { return 1 + (i * 5) % 9; };
    auto segments = [&](int i) { return i % 3 == 0 ? arista : work_point(i); };
    auto vertices = [&](int i) { return i % 2 == 0 ? nodo : work_point(i); };
    const std::string straddling = presses(1500, segments, varied) +
                                   "wait 400\nclick 333 111\nwait 400\nclick 444 222\nwait 400\n"
                                   "click 462 425\nwait 2400\n" +
                                   presses(600, vertices, varied);
    const struct {
        const char* name;
        std::string script;
    } scripts[] = {{"actions 1 ms apart", one_ms_apart}, {"straddling every wait", straddling}};
    auto with_shot = [](const std::string& script, const fs::path& shot) {
        return script + "wait 500\nshot " + shot.string() + "\n";
    };

    std::optional<Child> server;
    std::string number = start_xvfb(&server);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    std::vector<std::unique_ptr<Child>> load;
    for (int i = 0; i < 2; ++i)
        load.push_back(std::make_unique<Child>(std::vector<std::string>{"sh", "-c", "while :; do :; done"},
                                               std::vector<std::string>{}));
    constexpr int kCopies = 3;
    struct Replay {
        size_t script;
        fs::path shot, record, last;
        std::unique_ptr<Child> program;
    };
    std::vector<Replay> replays;
    for (size_t s = 0; s < std::size(scripts); ++s)
        for (int copy = 0; copy < kCopies; ++copy) {
            const std::string base = (dir / (std::to_string(s) + "_" + std::to_string(copy))).string();
            Replay r{s, base + "_shot.png", base + ".mouse", base + "_last.png", nullptr};
            std::ofstream(base + "_script.mouse") << with_shot(scripts[s].script, r.shot);
            r.program = std::make_unique<Child>(
                std::vector<std::string>{REDIRUV_BINARY, "--scale", "1", "--replay", base + "_script.mouse", "--record",
                                         r.record.string(), "--screenshot", r.last.string()},
                std::vector<std::string>{"DISPLAY=:" + number});
            replays.push_back(std::move(r));
        }

    for (Replay& r : replays) {
        SCOPED_TRACE(testing::Message() << scripts[r.script].name << ", " << r.shot);
        // The shot is written whole and renamed into place as the script reaches it.
        for (auto end = std::chrono::steady_clock::now() + 120s;
             !fs::exists(r.shot) && !r.program->wait(0ms) && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(fs::exists(r.shot)) << r.program->report();
        kill(r.program->pid(), SIGTERM);
        ASSERT_EQ(r.program->wait(20s), std::optional<int>(0)) << r.program->report();
    }
    load.clear();

    for (size_t s = 0; s < std::size(scripts); ++s) {
        SCOPED_TRACE(scripts[s].name);
        const fs::path expected = dir / ("expected_" + std::to_string(s) + ".png");
        reset_all();
        run_session(with_shot(scripts[s].script, expected));
        ASSERT_TRUE(fs::exists(expected));
        for (const Replay& r : replays) {
            if (r.script != s) continue;
            EXPECT_TRUE(contents(r.shot) == contents(expected)) << r.shot << " is not the headless replay's screen";
            const fs::path replayed = r.last.string() + ".replayed.png";
            Child replay(
                {REDIRUV_BINARY, "--headless", "--replay", r.record.string(), "--screenshot", replayed.string()}, {});
            ASSERT_EQ(replay.wait(20s), std::optional<int>(0)) << replay.report();
            EXPECT_TRUE(contents(replayed) == contents(r.last))
                << "the recording of " << r.shot << " does not replay to its last screen";
        }
    }
    fs::remove_all(dir);
}

// Whether name is one the window's keys give a dated file: rediruv-YYYY-MM-DD-HHMMSS, then -N
// for a later one in the same second, then the extension.
bool is_dated(const std::string& name, const std::string& extension) {
    const std::string shape = "rediruv-9999-99-99-999999";
    if (name.size() < shape.size() + 1 + extension.size() || !name.ends_with("." + extension)) return false;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == '9' ? !std::isdigit(static_cast<unsigned char>(name[i])) : name[i] != shape[i]) return false;
    const std::string rest = name.substr(shape.size(), name.size() - shape.size() - 1 - extension.size());
    return rest.empty() || (rest.size() > 1 && rest[0] == '-' &&
                            std::all_of(rest.begin() + 1, rest.end(), [](char c) { return std::isdigit(c); }));
}

std::vector<std::string> dated_files(const fs::path& dir, const std::string& extension) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (is_dated(entry.path().filename().string(), extension)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string window_title(const std::string& x_env, const std::string& id) {
    std::string name = output_of(x_env + "xdotool getwindowname " + id);
    if (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

// The window's own keys, whatever the program is doing: Ctrl+S writes the drawing as a graph file
// and F12 the screen as a PNG, to --save's and --screenshot's files when given, else to new dated
// files in the working directory, never one over another; each says so on stderr and in the
// title a few seconds, or why it could not. The program never sees them: the recording replays
// headlessly to the screen and the drawing they wrote.
TEST_F(Window, KeysSaveTheDrawingAndTheScreenOutsideTheProgram) {
    run_session("");  // the start-up screen the window must show first
    const fs::path dir = fs::path(testing::TempDir()) / ("rediruv_keys_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "work");
    // Root writes through any mode: /sys refuses a new file to everyone.
    const fs::path locked = geteuid() == 0 ? fs::path("/sys") : dir / "locked";
    if (geteuid() != 0) {
        fs::create_directories(locked);
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const struct {
        const char* how;
        fs::path cwd;
        bool given;  // --save and --screenshot given
        bool fifo;   // and FIFOs, which only the run's end writes
    } cases[] = {
        {"dated files in the working directory", dir / "work", false, false},
        {"the files --save and --screenshot name", dir / "work", true, false},
        {"a working directory that cannot be written", locked, false, false},
        {"FIFOs that --save and --screenshot name", dir / "work", true, true},
    };
    std::optional<Child> server;
    std::string number = start_xvfb(&server);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string x_env = "env DISPLAY=:" + number + " ";
    const fs::path record = dir / "live.mouse", given_dot = dir / "given.dot", given_png = dir / "given.png";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        for (const auto& entry : fs::directory_iterator(dir / "work")) fs::remove(entry.path());
        std::vector<std::string> args = {"env",     "-C", c.cwd.string(), REDIRUV_BINARY,
                                         "--scale", "1",  "--record",     record.string()};
        const fs::path save = c.fifo ? dir / "fifo.dot" : given_dot, shot = c.fifo ? dir / "fifo.png" : given_png;
        // Readers that hold the FIFOs open, so that the end of the run can write them.
        std::vector<int> readers;
        if (c.fifo)
            for (const fs::path& f : {save, shot})
                if (mkfifo(f.c_str(), 0600) == 0) readers.push_back(open(f.c_str(), O_RDONLY | O_NONBLOCK));
        if (c.given) args.insert(args.end(), {"--save", save.string(), "--screenshot", shot.string()});
        Child program(args, {"DISPLAY=:" + number});
        std::optional<Geometry> g = find_window(x_env, program);
        ASSERT_TRUE(g) << "no window titled rediruv\n" << program.report();
        ASSERT_EQ(wait_for_screen(x_env, *g, 1, program), 0) << program.report();
        const std::string id = output_of(x_env + "xdotool search --name '^rediruv$'");
        // Two vertices and the edge between them, then the keys with the pointer still: Ctrl+S
        // twice in one second, F12 held so that the key repeats.
        const std::vector<std::string> steps = {
            "at 160 425",  "mousedown 1", "sleep 0.1",   "mouseup 1",  "sleep 0.1",  "at 100 100",
            "click 1",     "sleep 0.3",   "at 300 250",  "click 1",    "sleep 0.3",  "at 160 425",
            "mousedown 1", "sleep 0.1",   "mouseup 1",   "sleep 0.1",  "at 237 425", "mousedown 1",
            "sleep 0.1",   "mouseup 1",   "sleep 0.1",   "at 104 96",  "click 1",    "sleep 0.1",
            "at 296 254",  "click 1",     "sleep 0.4",   "at 400 300", "sleep 0.3",  "key ctrl+s",
            "sleep 0.2",   "key ctrl+s",  "keydown F12", "sleep 0.8",  "keyup F12",  "sleep 0.5"};
        output_of(x_env + "xdotool" + xdotool_steps(steps, g->x, g->y));
        const std::string title = window_title(x_env, id);
        const std::string err = program.err();
        if (c.fifo) {
            const std::string why = ": a FIFO is written only when the run ends\n";
            EXPECT_EQ(title, "rediruv: cannot write " + shot.string() + why.substr(0, why.size() - 1));
            EXPECT_EQ(err, "rediruv: cannot write " + save.string() + why + "rediruv: cannot write " + save.string() +
                               why + "rediruv: cannot write " + shot.string() + why);
        } else if (c.cwd == locked) {
            EXPECT_EQ(title.rfind("rediruv: cannot write rediruv-", 0), 0u) << title;
            std::istringstream lines(err);
            std::vector<std::string> said;
            for (std::string line; std::getline(lines, line);) said.push_back(line);
            ASSERT_EQ(said.size(), 3u) << err;
            const std::string cannot = "rediruv: cannot write ", denied = ": Permission denied";
            for (size_t i = 0; i < said.size(); ++i) {
                const std::string& line = said[i];
                EXPECT_TRUE(line.starts_with(cannot) && line.ends_with(denied) &&
                            is_dated(line.substr(cannot.size(), line.size() - cannot.size() - denied.size()),
                                     i < 2 ? "dot" : "png"))
                    << line;
            }
        } else if (c.given) {
            EXPECT_TRUE(dated_files(c.cwd, "dot").empty() && dated_files(c.cwd, "png").empty());
            EXPECT_EQ(title, "rediruv: wrote the screen to " + given_png.string());
            EXPECT_EQ(err, "rediruv: wrote the drawing to " + given_dot.string() + "\n" +
                               "rediruv: wrote the drawing to " + given_dot.string() + "\n" +
                               "rediruv: wrote the screen to " + given_png.string() + "\n");
        } else {
            const std::vector<std::string> dots = dated_files(c.cwd, "dot"), pngs = dated_files(c.cwd, "png");
            ASSERT_EQ(dots.size(), 2u) << err;
            ASSERT_EQ(pngs.size(), 1u) << err;
            EXPECT_NE(dots[0], dots[1]);
            EXPECT_EQ(title, "rediruv: wrote the screen to " + pngs[0]);
            // In the order pressed, each a file of its own.
            std::istringstream lines(err);
            std::vector<std::string> said;
            for (std::string line; std::getline(lines, line);) said.push_back(line);
            const std::string drawn = "rediruv: wrote the drawing to ", shot = "rediruv: wrote the screen to ";
            ASSERT_EQ(said.size(), 3u) << err;
            EXPECT_TRUE(said[0].starts_with(drawn) && said[1].starts_with(drawn) && said[2].starts_with(shot)) << err;
            std::vector<std::string> named = {said[0].substr(drawn.size()), said[1].substr(drawn.size())};
            std::sort(named.begin(), named.end());
            EXPECT_EQ(named, dots);
            EXPECT_EQ(said[2].substr(shot.size()), pngs[0]);
            EXPECT_EQ(contents(c.cwd / dots[0]), contents(c.cwd / dots[1]));
            fs::copy_file(c.cwd / dots[0], given_dot, fs::copy_options::overwrite_existing);
            fs::copy_file(c.cwd / pngs[0], given_png, fs::copy_options::overwrite_existing);
        }
        if (c.fifo) {
            kill(program.pid(), SIGTERM);
            EXPECT_EQ(program.wait(20s), std::optional<int>(0)) << program.report();
            for (int fd : readers) close(fd);
            fs::remove(save);
            fs::remove(shot);
        } else if (c.cwd != locked) {
            // What the keys wrote, before the end of the run writes the given files again.
            const std::string drawing = contents(given_dot), picture = contents(given_png);
            kill(program.pid(), SIGTERM);
            ASSERT_EQ(program.wait(20s), std::optional<int>(0)) << program.report();
            const fs::path replayed_dot = dir / "replayed.dot", replayed_png = dir / "replayed.png";
            Child replay({REDIRUV_BINARY, "--headless", "--replay", record.string(), "--save", replayed_dot.string(),
                          "--screenshot", replayed_png.string()},
                         {});
            ASSERT_EQ(replay.wait(20s), std::optional<int>(0)) << replay.report();
            EXPECT_NE(drawing.find(" -- "), std::string::npos) << drawing;
            EXPECT_TRUE(drawing == contents(replayed_dot)) << drawing << "\nreplayed:\n" << contents(replayed_dot);
            EXPECT_TRUE(picture == contents(replayed_png)) << "the replay's screen is not the one F12 wrote";
        } else {
            // The note gives the title back after a few seconds.
            for (auto end = std::chrono::steady_clock::now() + 10s;
                 window_title(x_env, id) != "rediruv" && std::chrono::steady_clock::now() < end;)
                std::this_thread::sleep_for(100ms);
            EXPECT_EQ(window_title(x_env, id), "rediruv");
            kill(program.pid(), SIGTERM);
            ASSERT_EQ(program.wait(20s), std::optional<int>(0)) << program.report();
        }
    }
    if (geteuid() != 0) fs::permissions(locked, fs::perms::owner_all);
    fs::remove_all(dir);
}

// Started with no terminal (from the menu or a file manager), a file refused is said in a box
// too, and the run ends with the usage status once the user dismisses it.
TEST_F(Window, ARefusedFileIsShownInABoxWithoutATerminal) {
    const fs::path bad = fs::path(testing::TempDir()) / ("rediruv_refused_" + std::to_string(getpid()) + ".col");
    std::ofstream(bad) << "p edge x\n";
    std::optional<Child> server;
    std::string number = start_xvfb(&server);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string x_env = "env DISPLAY=:" + number + " ";
    Child program({REDIRUV_BINARY, bad.string()}, {"DISPLAY=:" + number});
    // The box names itself in UTF-8, which xdotool's search does not read: the tree of windows.
    std::string box;
    for (auto end = std::chrono::steady_clock::now() + 30s;
         box.empty() && !program.wait(0ms) && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(100ms)) {
        std::istringstream tree(output_of(x_env + "xwininfo -root -children"));
        for (std::string line; std::getline(tree, line);)
            if (line.find(" \"rediruv\": ") != std::string::npos) box = line.substr(0, line.find(" \""));
    }
    ASSERT_FALSE(box.empty()) << "no box titled rediruv\n" << program.report();
    EXPECT_FALSE(program.wait(500ms)) << "the run ended before the box was dismissed\n" << program.report();
    EXPECT_EQ(program.err(), "rediruv: " + bad.string() + ":1: expected 'p edge N M' or 'p col N M'\n");
    output_of(x_env + "xdotool windowfocus" + box + " key Return");
    EXPECT_EQ(program.wait(10s), std::optional<int>(2)) << program.report();
    fs::remove(bad);
}

}  // namespace
