// SPDX-License-Identifier: MIT
// --proof as the run's end writes it: over a table of graphs drawn and coloured with --exact, the
// formula held to the graph clause by clause, the proof to the tests' own checker, and the
// formula to CaDiCaL's own program; no proof, and its line, where none is proved; the option's
// refusals from the real program.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "colouring/colouring.h"
#include "common/drat_checker.h"
#include "common/fixture.h"
#include "common/graphs.h"
#include "proof_file.h"

namespace {

namespace fs = std::filesystem;

class Proof : public RediruvInFolder {
protected:
    Proof() : RediruvInFolder("proof") {}
    // Draws the graph, presses "Colorea" with --exact, and writes the proof as the run's end does;
    // gives what it said on stderr.
    std::string proved(int n, const EdgeList& edges, bool* written) {
        exacto = 1;
        run_session(drawing_session(n, edges));
        EXPECT_EQ(derived_edges(), sorted(edges));
        std::string error;
        testing::internal::CaptureStderr();
        *written = write_proof(path("g.drat"), &error);
        EXPECT_EQ(error, "");
        return testing::internal::GetCapturedStderr();
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
};

// The formula as its comments number it, made here from the edge list alone: "some colour" per
// vertex, "not both ends" per edge and colour.
std::vector<drat::Clause> colouring_clauses(int n, const EdgeList& edges, int k) {
    std::vector<drat::Clause> clauses;
    for (int v = 1; v <= n; ++v) {
        clauses.emplace_back();
        for (int c = 1; c <= k; ++c) clauses.back().push_back((v - 1) * k + c);
    }
    for (auto [u, v] : sorted(edges))
        for (int c = 1; c <= k; ++c) clauses.push_back({-(u * k + c), -(v * k + c)});
    return clauses;
}

struct Drawn {
    const char* name;
    int n;
    EdgeList edges;
    int chromatic;
};

TEST_F(Proof, EveryProvedCountHasAProofTheCheckerAccepts) {
    Lcg rng{20260103};
    const EdgeList c5 = cycle(5), grotzsch = mycielski(5, c5);
    const Drawn cases[] = {
        {"the 7-cycle", 7, cycle(7), 3},
        {"Grötzsch's graph", 11, grotzsch, 4},
        {"Mycielski's graph of 23 vertices", 23, mycielski(11, grotzsch), 5},
        {"queens on 4 x 4", 16, queen(4, 4), 5},
        {"C13(1, 5)", 13, circulant(13, {1, 5}), 4},
        {"C17(1, 2, 4, 8)", 17, circulant(17, {1, 2, 4, 8}), 6},
        // Seven colours hard to rule out: a proof of a megabyte, 30 000 lines.
        {"C25(1, 4, 5, 6, 9, 11)", 25, circulant(25, {1, 4, 5, 6, 9, 11}), 8},
        {"K6", 6, complete_graph(6), 6},
        {"G(20, 50 %)", 20, random_edges(rng, 20, 50), 6},
        {"G(30, 20 %)", 30, random_edges(rng, 30, 20), 4},
    };
    for (const Drawn& c : cases) {
        SCOPED_TRACE(c.name);
        reset_all();
        bool written = false;
        EXPECT_EQ(proved(c.n, c.edges, &written), "");
        ASSERT_TRUE(written);
        ASSERT_EQ(cromatico, c.chromatic);
        const int k = c.chromatic - 1;
        const std::string cnf_text = contents(path("g.cnf"));
        const drat::Cnf cnf = drat::parse_cnf(cnf_text);
        EXPECT_EQ(cnf.variables, c.n * k);
        EXPECT_NE(cnf_text.find(std::to_string(c.n) + " vertices, " + std::to_string(c.edges.size()) + " edges"),
                  std::string::npos);

        // The clauses exactly, then units that give a clique's vertices colours 1, 2, ... and
        // nothing else.
        const std::vector<drat::Clause> expected = colouring_clauses(c.n, c.edges, k);
        ASSERT_GE(cnf.clauses.size(), expected.size());
        EXPECT_EQ(std::vector<drat::Clause>(cnf.clauses.begin(), cnf.clauses.begin() + expected.size()), expected);
        const std::set<std::pair<int, int>> edges(c.edges.begin(), c.edges.end());
        std::vector<int> fixed;
        for (size_t i = expected.size(); i < cnf.clauses.size(); ++i) {
            const drat::Clause& unit = cnf.clauses[i];
            ASSERT_EQ(unit.size(), 1u);
            ASSERT_GT(unit[0], 0);
            const int v = (unit[0] - 1) / k, colour = (unit[0] - 1) % k + 1;
            EXPECT_EQ(colour, static_cast<int>(fixed.size()) + 1);
            for (const int u : fixed) EXPECT_TRUE(edges.count({u, v}) || edges.count({v, u})) << u << " " << v;
            fixed.push_back(v);
        }
        EXPECT_LE(static_cast<int>(fixed.size()), k);

        const drat::Verdict verdict = drat::check(cnf, contents(path("g.drat")));
        EXPECT_TRUE(verdict.refutes) << verdict.why;
        const std::string cadical = "/usr/bin/cadical -q '" + path("g.cnf") + "' >/dev/null";
        const int status = std::system(cadical.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 20) << "cadical: " << status;
    }
}

// Two "Colorea" in one run: the proof is the last one's, of the graph it coloured; and none where
// the last one's search ended at its budget, whatever the first proved.
TEST_F(Proof, TheLastColoreasProofIsWritten) {
    const std::string salir = click(537, 425), borrar = click(87, 425);
    std::string c5 = drawing_session(5, cycle(5));
    c5.resize(c5.size() - salir.size());
    exacto = 1;
    run_session(c5 + borrar + drawing_session(7, complete_graph(7)));
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(write_proof(path("g.drat"), &error));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(drat::parse_cnf(contents(path("g.cnf"))).variables, 7 * 6);

    reset_all();
    fs::remove(path("g.cnf"));
    exacto = 1;
    limite_nodos = 2000;
    run_session(c5 + borrar + drawing_session(30, costliest_exact_graph()));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(write_proof(path("g.drat"), &error));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("ended at its budget"), std::string::npos);
    EXPECT_FALSE(fs::exists(path("g.cnf")));
}

// Where nothing is proved, or nothing needs proving, one line says so and the files already
// there stay as they were.
TEST_F(Proof, NoProofIsSaidInOneLineAndWritesNothing) {
    const std::string none = "rediruv: no proof written to " + path("g.drat") + " and " + path("g.cnf") + ": ";
    std::ofstream(path("g.cnf")) << "earlier formula";
    std::ofstream(path("g.drat")) << "earlier proof";
    bool written = false;

    limite_nodos = 2000;  // the costliest graph's search ends at the budget long before
    const std::string said = proved(30, costliest_exact_graph(), &written);
    EXPECT_EQ(said, none + "the exact search ended at its budget (Cromatico: <= " + std::to_string(cromatico) + ")\n");
    EXPECT_EQ(cromatico_cierto, 0);
    EXPECT_TRUE(written);

    reset_all();
    EXPECT_EQ(proved(4, {}, &written), none + "Cromatico: 1 needs no proof (the graph has no edge)\n");
    reset_all();
    EXPECT_EQ(proved(0, {}, &written), none + "Cromatico: 0 needs no proof (the graph has no vertex)\n");

    reset_all();
    exacto = 1;
    run_session(click(160, 425) + click(100, 100) + click(160, 425) + click(537, 425));  // never "Colorea"
    testing::internal::CaptureStderr();
    std::string error;
    EXPECT_TRUE(write_proof(path("g.drat"), &error));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), none + "no \"Colorea\" ran an exact search\n");

    EXPECT_EQ(contents(path("g.cnf")), "earlier formula");
    EXPECT_EQ(contents(path("g.drat")), "earlier proof");
}

// A count the solver finds wrong is no bound met but a fault: the run fails with the line, and
// neither file is written.
TEST_F(Proof, ACountTheSolverRefutesIsAFailureNotAMissingProof) {
    bool written = true;
    proved(4, cycle(4), &written);
    ASSERT_EQ(cromatico, 2);
    fs::remove(path("g.cnf"));
    fs::remove(path("g.drat"));
    cromatico = 3;  // as if the search had said 3 for the 4-cycle: its 2 colours then go unrefuted
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(write_proof(path("g.drat"), &error));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(error, "the formula is satisfiable");
    EXPECT_FALSE(fs::exists(path("g.cnf")));
    EXPECT_FALSE(fs::exists(path("g.drat")));
}

// A proof that cannot be written takes its formula back with it: the earlier formula where there
// was one, none where there was none.
TEST_F(Proof, TheTwoFilesAreWrittenTogetherOrNotAtAll) {
    fs::create_directories(path("g.drat"));
    for (const bool earlier : {true, false}) {
        SCOPED_TRACE(earlier);
        fs::remove(path("g.cnf"));
        if (earlier) std::ofstream(path("g.cnf")) << "earlier formula";
        exacto = 1;
        run_session(drawing_session(5, cycle(5)));
        std::string error;
        EXPECT_FALSE(write_proof(path("g.drat"), &error));
        EXPECT_EQ(error, "Is a directory");
        EXPECT_EQ(fs::exists(path("g.cnf")), earlier);
        EXPECT_EQ(contents(path("g.cnf")), earlier ? "earlier formula" : "");
        reset_all();
    }
}

// The real program: the proof at the end of a run with --exact, and the refusals before one.
TEST_F(Proof, TheProgramWritesItOrRefusesInOneLine) {
    std::ofstream(path("c7.mouse")) << drawing_session(7, cycle(7));
    const struct {
        const char* args;
        int status;
        const char* err;
    } cases[] = {
        {"--exact --replay c7.mouse --proof p.drat", 0, ""},
        {"--replay c7.mouse --proof q.drat", 2,
         "rediruv: --proof needs --exact (or a script's exact line): only the exact search proves a count\n"},
        {"--exact --replay c7.mouse --proof q.cnf", 2,
         "rediruv: --proof 'q.cnf': the name must end in .drat (see --help)\n"},
        {"--exact --replay q.cnf --proof q.drat", 2,
         "rediruv: --replay and --proof's formula name the same file 'q.cnf'\n"},
    };
    std::ofstream(path("q.cnf")) << "exact\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string command = "cd '" + dir_.string() + "' && timeout 60 env -u DISPLAY '" +
                                    std::string(REDIRUV_BINARY) + "' --headless " + c.args + " 2>err.txt";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status);
        EXPECT_EQ(contents(dir_ / "err.txt"), c.err);
    }
    EXPECT_FALSE(fs::exists(path("q.drat")));
    EXPECT_EQ(contents(path("q.cnf")), "exact\n");
    const drat::Verdict verdict = drat::check(drat::parse_cnf(contents(path("p.cnf"))), contents(path("p.drat")));
    EXPECT_TRUE(verdict.refutes) << verdict.why;
}

}  // namespace
