// SPDX-License-Identifier: MIT
// --open and --save in the real program: statuses and messages, and the recording and the
// replay's shots of a run that opened a graph.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/fixture.h"
#include "common/graphs.h"
#include "common/script_lines.h"
#include "platform/harness/replay_cost.h"

namespace {

namespace fs = std::filesystem;

// What reading a graph file may cost, as bench/README.md measures it: a few hundred MB of address space.
constexpr long kMemoryBoundKiB = 512 * 1024;

class OpenRun : public RediruvInFolder {
protected:
    OpenRun() : RediruvInFolder("open") {}
    void SetUp() override {
        RediruvInFolder::SetUp();
        file("g.col", "p edge 4 4\ne 1 2\ne 2 3\ne 3 4\ne 4 1\n");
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
    std::string err_;
};

TEST_F(OpenRun, StatusesAndMessages) {
    file("bad.dot", "graph {\n a -- \n}\n");
    file("d.gv", "digraph { a -> b }\n");
    file("loop.gv", "digraph { a -> b -> a -> a }\n");
    file("shotd.mouse", "shot d.gv\n");
    file("shot.mouse", "wait 10\nshot g.col\n");
    file("saved.mouse", "wait 10\nshot ./s.col\n");
    // Each within a script's bounds alone, past them after the drawing, which names the line that
    // passes: a day of waits, which the drawing's rubber band makes cost too much by its ninth
    // hour, and a "Refresh" held for most of what a replay may cost.
    std::string day;
    for (int i = 0; i < 24; ++i) day += "wait 3600000\n";
    file("day.mouse", day);
    file("held.mouse", "move 380 425\ndown\nwait 3600000\nwait 3600000\nwait 1900000\n");
    // Colourings charged their exact search after the drawing too: the `exact` line after more
    // colourings than the bound takes, and with --exact, colourings of 90 s then an hour of
    // "Refresh" held (some 76 s), which passes the bound at its wait.
    std::string late, refreshed;
    const int64_t most = platform::kMaxReplayCost / (20000 + platform::kExactCost);
    const int64_t some = 90'000'000 / (21000 + platform::kExactCost);
    for (int64_t i = 0; i <= most; ++i) late += click(312, 425);
    for (int64_t i = 0; i < some; ++i) refreshed += click(312, 425);
    file("late.mouse", late + "exact\n");
    file("refreshed.mouse", refreshed + "move 380 425\ndown\nwait 3600000\n");
    const std::string late_err =
        "rediruv: late.mouse:" + std::to_string(most + 2) +
        ": after the drawing of g.col, its replay would cost more than 120 s (drawing and shots)\n";
    const std::string refreshed_err =
        "rediruv: refreshed.mouse:" + std::to_string(some + 3) +
        ": after the drawing of g.col, its replay would cost more than 120 s (drawing and "
        "shots)\n";
    const struct {
        std::string args;
        int status;
        std::string err;
    } cases[] = {
        {"--open missing.col --screenshot x.png", 2, "rediruv: missing.col: No such file or directory\n"},
        {"--open bad.dot --screenshot x.png", 2, "rediruv: bad.dot:3: syntax error near '}'\n"},
        {"--open g.col --save ./g.col --screenshot x.png", 2,
         "rediruv: --open and --save name the same file './g.col'\n"},
        {"--open g.col --save g.txt --screenshot x.png", 2,
         "rediruv: --save 'g.txt': the name must end in .col, .dimacs, .dot, .gv or .graphml (see --help)\n"},
        {"--open g.col --save nodir/s.dot --screenshot x.png", 2,
         "rediruv: cannot write nodir/s.dot: No such file or directory\n"},
        {"--open d.gv --screenshot x.png", 0,
         "rediruv: d.gv: a directed graph, read as undirected\nrediruv: d.gv: vertex 1 is a\nrediruv: d.gv: vertex 2 "
         "is b\n"},
        // A file alone is opened as --open opens it, as a file manager gives it.
        {"d.gv --screenshot x.png", 0,
         "rediruv: d.gv: a directed graph, read as undirected\nrediruv: d.gv: vertex 1 is a\nrediruv: d.gv: vertex 2 "
         "is b\n"},
        {"bad.dot --screenshot x.png", 2, "rediruv: bad.dot:3: syntax error near '}'\n"},
        {"g.col d.gv --screenshot x.png", 2, "rediruv: one file at most: 'g.col', then 'd.gv' (see --help)\n"},
        // A directed graph the run refuses says only why.
        {"--open loop.gv --screenshot x.png", 2, "rediruv: loop.gv: vertex 'a' has an edge to itself\n"},
        {"--open d.gv --replay shotd.mouse --screenshot x.png", 2,
         "rediruv: shotd.mouse:1: shot names the same file as --open\n"},
        {"--open g.col --replay shot.mouse --screenshot x.png", 2,
         "rediruv: shot.mouse:2: shot names the same file as --open\n"},
        {"--open g.col --save s.col --replay saved.mouse --screenshot x.png", 2,
         "rediruv: saved.mouse:2: shot names the same file as --save\n"},
        {"--open g.col --replay day.mouse --screenshot x.png", 2,
         "rediruv: day.mouse:9: after the drawing of g.col, its replay would cost more than 120 s (drawing and "
         "shots)\n"},
        {"--open g.col --replay held.mouse --screenshot x.png", 2,
         "rediruv: held.mouse:4: after the drawing of g.col, its replay would cost more than 120 s (drawing and "
         "shots)\n"},
        {"--open g.col --replay late.mouse --screenshot x.png", 2, late_err},
        {"--exact --open g.col --replay refreshed.mouse --screenshot x.png", 2, refreshed_err},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        fs::remove(dir_ / "x.png");
        EXPECT_EQ(run(c.args), c.status);
        EXPECT_EQ(err_, c.err);
        EXPECT_EQ(fs::exists(dir_ / "x.png"), c.status == 0);  // nothing drawn when refused
    }
    ASSERT_EQ(run("g.col --screenshot alone.png"), 0);
    ASSERT_EQ(run("--open g.col --screenshot opened.png"), 0);
    EXPECT_TRUE(read("alone.png") == read("opened.png")) << "a file alone is not drawn as --open draws it";
}

std::string numbered(const std::string& before, int count, const std::string& after) {
    std::string out;
    for (int i = 0; i < count; i++) out += before + std::to_string(i) + after;
    return out;
}

// Hostile files and files at the readers' bounds: each costs the readers (built without the
// sanitizers, which no `ulimit -v` holds) less than kMemoryBoundKiB, and each
// hostile one ends the real program with one line and status 2, nothing drawn.
TEST_F(OpenRun, HostileGraphFilesAreRefusedInOneLineWithinTheMemoryBound) {
    const std::string kUndirected = "<graphml><graph edgedefault='undirected'>";
    const std::string thirty = numbered(" v", 30, "");
    const std::string halves = "{" + numbered(" v", 15, "") + "} -- {" + numbered(" u", 15, "") + "}\n";
    const struct {
        const char* name;
        std::string text;
        const char* err;  // after "rediruv: NAME"; "" for a file read
    } cases[] = {
        {"chain.dot", "graph G { v0" + numbered(" -- v", 2500, "") + " }",
         ":1: a 31st vertex 'v30', more than the 30 a drawing holds"},
        {"nested.dot", "graph { " + repeated("{", 5000) + "a" + repeated("}", 5000) + " }",
         ":1: braces nested deeper than 32"},
        {"nested.graphml", kUndirected + repeated("<a>", 40000) + repeated("</a>", 40000) + "</graph></graphml>",
         ":1: elements nested deeper than 100"},
        {"between.dot", "graph {\n" + repeated("subgraph s1{} -- subgraph s2{};\n", 120000) + "}",
         ":7: edge statements for more than 5000 edges"},
        {"halves.dot", "graph {\n" + repeated(halves, 6) + "}", ":7: edge statements for more than 5000 edges"},
        {"multi.dot", "graph {\n" + repeated("a -- b\n", 5001) + "}",
         ":5002: edge statements for more than 5000 edges"},
        {"empty.dot", "graph {" + repeated("{}", (size_t{2} << 20) - 8) + "}", ":1: more than 1000 subgraphs"},
        {"elements.graphml", "<graphml>" + repeated("<a b=\"\"/>", 466000) + "</graphml>",
         ":1: more than 50000 elements"},
        {"attributes.graphml", "<graphml>" + repeated("<a " + numbered("b", 10, "=''") + "/>", 10001) + "</graphml>",
         ":1: more than 100000 attributes"},
        {"attributes.dot", "graph { a [" + numbered(" k", 201, "=1") + "] }", ":1: more than 200 attribute names"},
        {"words.dot", "graph {" + repeated(" a;", 100001) + " }", ":1: more than 200000 words"},
        {"trailing.dot", "graph { a -- b } garbage", ":1: text after the graph: 'garbage'"},
        {"cut.col", "p edge 3 3\ne 1 2\n", ":1: 3 edges declared, 1 found: the file is cut short"},
        // Text the scan once took for one long string, which cgraph reads as statements.
        {"backslashes.dot", "graph { a [label=\"\\\\\"];\n" + repeated("a -- b\n", 5001) + "/* \" */ }",
         ":5002: edge statements for more than 5000 edges"},
        {"hash.dot", "graph { a # \"\n" + repeated("a -- b\n", 5001) + "\" }",
         ":5002: edge statements for more than 5000 edges"},
        {"hyperedge.graphml",
         kUndirected + "<node id='a'/><node id='b'/><hyperedge><endpoint node='a'/><endpoint node='b'/></hyperedge>"
                       "</graph></graphml>",
         ":1: a hyperedge, not an edge of two vertices"},
        {"name.dot", "graph { " + repeated("n", (size_t{4} << 20) - 10) + " }", ":1: a word longer than 65536 bytes"},
        {"lines.dot", "graph { a [label=\"" + repeated("\\\n", 40000) + "\"] }", ":1: a word longer than 65536 bytes"},
        {"string.dot", "graph { a [label=" + repeated("\"abcdefgh\" + ", 10000) + "\"\"] }",
         ":1: a word longer than 65536 bytes"},
        {"keys.graphml", "<graphml>" + repeated("<key for='edge'><default/></key>", 201) + "</graphml>",
         ":1: more than 200 keys"},
        // Keys with defaults that Boost's reader looks up for every edge, by ids sharing a long prefix.
        {"ids.graphml",
         "<graphml>" + numbered("<key id='" + repeated("k", 19800), 200, "' for='edge'><default/></key>") +
             kUndirected.substr(9) + repeated("<edge source='a' target='b'/>", 5000) + "</graph></graphml>",
         ":1: keys with ids of more than 16384 bytes together"},
        {"edges.graphml", kUndirected + repeated("<edge source='a' target='b'/>", 5001) + "</graph></graphml>",
         ":1: more than 5000 edges"},
        // At the bounds, read.
        {"deep.dot", "graph { " + repeated("{", 31) + thirty + repeated("}", 31) + " }", ""},
        {"deep.graphml",
         kUndirected + "<node id='a'>" + repeated("<a>", 97) + repeated("</a>", 97) + "</node></graph></graphml>", ""},
        {"most.dot",
         "graph {\n" + numbered("v0 [k", 199, "=1]\n") + numbered("subgraph s", 985, " {}\n") + repeated(halves, 5) +
             repeated("v1 -- v2 [w=1]\n", 499) + "}",
         ""},
        {"comment.dot", "graph { a /*" + repeated("x", (size_t{4} << 20) - 20) + "*/ }", ""},
        // A value the scan looks at, all '&' with no ';': each is a reference that never ends.
        {"ampersands.graphml",
         "<graphml xmlns:g='" + repeated("&", (size_t{4} << 20) - 200) + "'>" + kUndirected.substr(9) +
             "<node id='a'/></graph></graphml>",
         ""},
        // The costliest, which bench/README.md measures.
        {"costliest.dot",
         "graph {\n" + numbered("subgraph s", 31, " {\n") + repeated("v1 -- v2\n", 4990) + repeated("}\n", 31) +
             numbered("edge [e", 199, "=1]\n") + numbered("subgraph t", 960, " {" + thirty + " }\n") + "}",
         ""},
        {"costliest.graphml",
         "<graphml>" + numbered("<key id='k", 200, "' for='edge'><default>v</default></key>") +
             "<graph edgedefault='undirected'>" + numbered("<node id='v", 30, "'/>") +
             repeated("<edge source='v1' target='v2' a='1' b='2' c='3' d='4' e='5' f='6' g='7' h='8'/>", 5000) +
             repeated("<data key='k1'>x</data>", 44500) + "</graph></graphml>",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        file(c.name, c.text);
        const std::string reading = "cd '" + dir_.string() + "' && ulimit -v " + std::to_string(kMemoryBoundKiB) +
                                    " && '" + REDIRUV_READ_GRAPH + "' " + c.name + " >out.txt 2>err.txt";
        const int status = std::system(reading.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), *c.err ? 2 : 0);
        const std::string said = *c.err ? "rediruv: " + std::string(c.name) + c.err + "\n" : "";
        EXPECT_EQ(read("err.txt"), said);
        if (!*c.err) continue;
        fs::remove(dir_ / "x.png");
        EXPECT_EQ(run(std::string("--open ") + c.name + " --screenshot x.png --save s.col"), 2);
        EXPECT_EQ(err_, said);
        EXPECT_FALSE(fs::exists(dir_ / "x.png"));
        EXPECT_FALSE(fs::exists(dir_ / "s.col"));
    }
}

// Whatever a file's quoting hides from the scans, the reader holds to its bounds from outside:
// the costliest files that once slipped past the scan end in one line, the reader (built without
// the sanitizers) never past the memory bound, the real program with nothing written.
TEST_F(OpenRun, FilesTheScansCannotSeeAreHeldToTheReadingBounds) {
    const std::string thirty = numbered(" v", 30, "");
    const std::string product = "{" + thirty + "} -- {" + thirty + "}\n";
    // cgraph ends a string at `\\"`: a scan that reads it as an escaped quote sees one word up
    // to the quote in the comment at the end.
    const std::string hidden = "graph { a [label=\"\\\\\"]; ";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"nested.dot", hidden + repeated("{", 1000) + repeated(product, 100) + repeated("}", 1000) + " /* \" */ }"},
        {"blocks.dot", "graph {\n" +
                           repeated("a [label=\"\\\\\"]; subgraph { " + repeated(product, 200) + "} -- subgraph {" +
                                        thirty + " }\n/* \" */\n",
                                    65) +
                           "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        file(c.name, c.text);
        const std::string reading =
            "cd '" + dir_.string() + "' && '" + REDIRUV_READ_GRAPH + "' --bounded " + c.name + " >out.txt 2>err.txt";
        const int status = std::system(reading.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        const std::string said = read("err.txt");
        const size_t peak_at = said.rfind("peak ");
        ASSERT_NE(peak_at, std::string::npos) << said;
        EXPECT_LE(std::stol(said.substr(peak_at + 5)), kMemoryBoundKiB + 64 * 1024) << said;
        const std::string line = said.substr(0, peak_at);
        EXPECT_TRUE(line.starts_with("rediruv: " + std::string(c.name) + ":")) << line;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;

        fs::remove(dir_ / "x.png");
        EXPECT_EQ(run(std::string("--open ") + c.name + " --screenshot x.png --save s.col"), 2);
        EXPECT_TRUE(err_.starts_with("rediruv: " + std::string(c.name) + ":")) << err_;
        EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << err_;
        EXPECT_FALSE(fs::exists(dir_ / "x.png"));
        EXPECT_FALSE(fs::exists(dir_ / "s.col"));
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

// A file's names are listed when the run starts, saved with the drawing, and gone with it once
// "Borrar" clears it: vertices drawn after it have none.
TEST_F(OpenRun, NamesAreListedAndSavedUntilTheDrawingIsCleared) {
    file("map.dot", "graph { fr [label=\"France\"]; es [label=\"Espa\u00f1a\"]; 3; fr -- es -- 3 }\n");
    file("more.mouse", "wait 20\nclick 160 425\nclick 400 300\nclick 160 425\nwait 20\n");
    file("clear.mouse", "wait 20\nclick 90 425\nwait 20\nclick 160 425\nclick 400 300\nclick 160 425\nwait 20\n");
    ASSERT_EQ(run("--open map.dot --replay more.mouse --save s.col"), 0);
    EXPECT_EQ(err_, "rediruv: map.dot: vertex 1 is France\nrediruv: map.dot: vertex 2 is Espa\u00f1a\n");
    const std::string saved = read("s.col");
    EXPECT_TRUE(saved.starts_with("c drawn with rediruv\np edge 4 2\n")) << saved;
    EXPECT_NE(saved.find("c rediruv name 1 France\nc rediruv name 2 Espa\u00f1a\nc rediruv left out 0\n"),
              std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("c rediruv name 3"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("c rediruv name 4"), std::string::npos) << saved;

    ASSERT_EQ(run("--open s.col --save again.col"), 0);  // what was saved opens with its names
    EXPECT_EQ(err_, "rediruv: s.col: vertex 1 is France\nrediruv: s.col: vertex 2 is Espa\u00f1a\n");
    EXPECT_NE(read("again.col").find("c rediruv name 1 France\nc rediruv name 2 Espa\u00f1a\nc rediruv left out 0\n"),
              std::string::npos);

    ASSERT_EQ(run("--open map.dot --replay clear.mouse --save cleared.col"), 0);
    EXPECT_TRUE(read("cleared.col").starts_with("c drawn with rediruv\np edge 1 0\n")) << read("cleared.col");
    EXPECT_EQ(read("cleared.col").find("name"), std::string::npos) << read("cleared.col");
}

// A colouring a file carries (as the writers write it) is checked when the run starts, in the
// screen's vertex numbers, and set against the chromatic number once an exact "Colorea" of the
// file's graph has run; the drawing is made as it is without one, and the status is the run's.
TEST_F(OpenRun, AFilesColouringIsCheckedAsItOpensAndAgainstTheExactCount) {
    // K4 on 1 ... 4, vertex 5 hanging from 4 and 6 from 3.
    const std::string edges = "1 -- 2; 1 -- 3; 1 -- 4; 2 -- 3; 2 -- 4; 3 -- 4; 4 -- 5; 3 -- 6 }\n";
    file("plain.dot", "graph { 1; 2; 3; 4; 5; 6; " + edges);
    file("five.dot",
         "graph { 1 [colour=1]; 2 [colour=2]; 3 [colour=3]; 4 [colour=4]; 5 [colour=1]; 6 [colour=5]; " + edges);
    auto graphml = [](const std::string& colours) {
        std::string out =
            "<graphml><key id='c' for='node' attr.name='colour' attr.type='int'/>"
            "<graph edgedefault='undirected'>";
        for (size_t v = 0; v < colours.size(); ++v) {
            out += "<node id='n" + std::to_string(v) + "'>";
            if (colours[v] != '-') out += std::string("<data key='c'>") + colours[v] + "</data>";
            out += "</node>";
        }
        for (auto [u, v] : EdgeList{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}, {3, 4}, {2, 5}})
            out += "<edge source='n" + std::to_string(u) + "' target='n" + std::to_string(v) + "'/>";
        return out + "</graph></graphml>";
    };
    file("four.graphml", graphml("123412"));
    file("clash.graphml", graphml("1231-3"));
    file("colorea.mouse", "wait 20\nclick 312 425\nwait 1500\n");
    // Cleared with "Borrar" and a vertex drawn before "Colorea": no longer the file's graph.
    file("other.mouse",
         "wait 20\nclick 90 425\nwait 20\nclick 160 425\nclick 400 300\nclick 160 425\nwait 20\n"
         "click 312 425\nwait 1500\n");
    const std::string five = "rediruv: five.dot: the file's colouring is proper, with 5 colours\n";
    const std::string clash =
        "rediruv: clash.graphml: the file's colouring is not proper: vertex 5 has no colour; edges 1-4 and 3-6 join "
        "two "
        "vertices of one colour; it uses 3 colours\n";
    const struct {
        std::string args, err;
    } cases[] = {
        {"--open five.dot --screenshot five.png", five},
        {"--open five.dot --replay colorea.mouse", five},
        {"--exact --open five.dot --replay colorea.mouse --screenshot exact.png",
         five + "rediruv: five.dot: the file's colouring uses 5 colours; 4 suffice\n"},
        {"--exact --open five.dot --replay other.mouse", five},
        {"--exact --open four.graphml --replay colorea.mouse",
         "rediruv: four.graphml: the file's colouring is proper, with 4 colours\n"
         "rediruv: four.graphml: the file's colouring uses 4 colours, the fewest possible\n"},
        {"--exact --open clash.graphml --replay colorea.mouse",
         clash + "rediruv: clash.graphml: the file's colouring is not proper; 4 colours suffice\n"},
        {"--open plain.dot --screenshot plain.png", ""},
        {"--exact --open plain.dot --replay colorea.mouse --screenshot plain-exact.png", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(run(c.args), 0);
        EXPECT_EQ(err_, c.err);
    }
    EXPECT_TRUE(read("five.png") == read("plain.png")) << "the file's colours were painted";
    EXPECT_TRUE(read("exact.png") == read("plain-exact.png")) << "the file's colours changed the colouring";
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
