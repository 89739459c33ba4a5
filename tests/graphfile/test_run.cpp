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
    file("loop.gv", "digraph { a -> b -> a -> a }\n");
    file("shotd.mouse", "shot d.gv\n");
    file("shot.mouse", "wait 10\nshot g.col\n");
    file("saved.mouse", "wait 10\nshot ./s.col\n");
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
        // A directed graph the run refuses says only why.
        {"--open loop.gv --screenshot x.png", 2, "rediruv: loop.gv: vertex 'a' has an edge to itself\n"},
        {"--open d.gv --replay shotd.mouse --screenshot x.png", 2,
         "rediruv: shotd.mouse:1: shot names the same file as --open\n"},
        {"--open g.col --replay shot.mouse --screenshot x.png", 2,
         "rediruv: shot.mouse:2: shot names the same file as --open\n"},
        {"--open g.col --save s.col --replay saved.mouse --screenshot x.png", 2,
         "rediruv: saved.mouse:2: shot names the same file as --save\n"},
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

}  // namespace
