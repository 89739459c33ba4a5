// SPDX-License-Identifier: MIT
// --open and --save in the real program: statuses and messages, and the recording and the
// replay's shots of a run that opened a graph.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/fixture.h"

namespace {

namespace fs = std::filesystem;

class OpenRun : public Rediruv {
protected:
    void SetUp() override {
        Rediruv::SetUp();
        dir_ = fs::path(testing::TempDir()) / ("rediruv_open_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        file("g.col", "p edge 4 4\ne 1 2\ne 2 3\ne 3 4\ne 4 1\n");
    }
    void TearDown() override {
        fs::remove_all(dir_);
        Rediruv::TearDown();
    }
    void file(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }
    std::string read(const std::string& name) const { return contents(dir_ / name); }
    int run(const std::string& args) {
        const std::string command = "cd '" + dir_.string() + "' && timeout 60 '" + std::string(REDIRUV_BINARY) +
                                    "' --headless " + args + " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        err_ = read("err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir_;
    std::string err_;
};

TEST_F(OpenRun, StatusesAndMessages) {
    file("bad.dot", "graph {\n a -- \n}\n");
    file("d.gv", "digraph { a -> b }\n");
    file("shot.mouse", "wait 10\nshot g.col\n");
    file("saved.mouse", "wait 10\nshot ./s.col\n");
    // Each within a script's bounds alone, past them after the drawing: a day of time, and a
    // "Refresh" held for most of what a replay may cost.
    std::string day;
    for (int i = 0; i < 24; ++i) day += "wait 3600000\n";
    file("day.mouse", day);
    file("held.mouse", "move 380 425\ndown\nwait 3600000\nwait 3600000\nwait 1900000\n");
    const struct {
        const char* args;
        int status;
        const char* err;
    } cases[] = {
        {"--open missing.col --screenshot x.png", 2, "rediruv: missing.col: No such file or directory\n"},
        {"--open bad.dot --screenshot x.png", 2, "rediruv: bad.dot:3: syntax error near '}'\n"},
        {"--open g.col --save ./g.col --screenshot x.png", 2,
         "rediruv: --open and --save name the same file './g.col'\n"},
        {"--open g.col --save g.txt --screenshot x.png", 2,
         "rediruv: --save 'g.txt': the name must end in .col, .dimacs, .dot, .gv or .graphml (see --help)\n"},
        {"--open g.col --save nodir/s.dot --screenshot x.png", 2,
         "rediruv: cannot write nodir/s.dot: No such file or directory\n"},
        {"--open d.gv --screenshot x.png", 0, "rediruv: d.gv: a directed graph, read as undirected\n"},
        {"--open g.col --replay shot.mouse --screenshot x.png", 2,
         "rediruv: shot.mouse:2: shot names the same file as --open\n"},
        {"--open g.col --save s.col --replay saved.mouse --screenshot x.png", 2,
         "rediruv: saved.mouse:2: shot names the same file as --save\n"},
        {"--open g.col --replay day.mouse --screenshot x.png", 2,
         "rediruv: day.mouse: after the drawing of g.col, script time passes a day (86400000 ms)\n"},
        {"--open g.col --replay held.mouse --screenshot x.png", 2,
         "rediruv: held.mouse: after the drawing of g.col, its replay would cost more than 120 s (drawing and "
         "shots)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        fs::remove(dir_ / "x.png");
        EXPECT_EQ(run(c.args), c.status);
        EXPECT_EQ(err_, c.err);
        EXPECT_EQ(fs::exists(dir_ / "x.png"), c.status == 0);  // nothing drawn when refused
    }
}

TEST_F(OpenRun, TheRecordingCarriesTheDrawingAndTheReplayFollowsIt) {
    file("c.mouse", "wait 20\nshot mid.png\nclick 312 425\nwait 100\n");
    ASSERT_EQ(run("--open g.col --screenshot drawn.png --record made.mouse"), 0);
    ASSERT_EQ(run("--open g.col --replay c.mouse --record r.mouse --screenshot a.png --save s.dot"), 0);
    EXPECT_EQ(err_, "");
    EXPECT_EQ(read("mid.png"), read("drawn.png"));  // the replay starts on the finished drawing
    EXPECT_NE(read("a.png"), read("drawn.png"));    // and colours it
    EXPECT_TRUE(read("s.dot").starts_with("graph rediruv {"));

    // Each recording, replayed without the graph, draws it again.
    ASSERT_EQ(run("--replay made.mouse --screenshot b.png"), 0);
    EXPECT_EQ(read("b.png"), read("drawn.png"));
    ASSERT_EQ(run("--replay r.mouse --screenshot b.png"), 0);
    EXPECT_EQ(read("b.png"), read("a.png"));
}

// The recording of the longest script there is, replayed after a drawing, is kept within what the
// reader takes: it stops where it would grow past 64 MiB, says so, and replays to the same screen.
TEST_F(OpenRun, TheRecordingOfTheLongestReplayReplays) {
    std::string longest;
    const std::string pair = "move 10 10\nwait 1\nmove 11 11\nwait 1\n";  // a change at every poll
    while (longest.size() + pair.size() <= size_t{64} << 20) longest += pair;
    file("longest.mouse", longest);
    ASSERT_EQ(run("--open g.col --replay longest.mouse --record r.mouse --screenshot a.png"), 0);
    EXPECT_TRUE(err_.starts_with("rediruv: r.mouse: the recording stops at ")) << err_;
    EXPECT_TRUE(err_.ends_with(" ms: it would be longer than 64 MiB; the run goes on unrecorded\n")) << err_;
    EXPECT_LE(fs::file_size(dir_ / "r.mouse"), size_t{64} << 20);
    ASSERT_EQ(run("--replay r.mouse --screenshot b.png"), 0);
    EXPECT_EQ(err_, "");
    EXPECT_TRUE(read("a.png") == read("b.png"));
}

}  // namespace
