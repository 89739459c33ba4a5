// SPDX-License-Identifier: MIT
// The trace of "Colorea" against the run it describes: drawn with the mouse, coloured, each line
// checked against the graph, the status line's counts and the colouring painted.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "colouring/colouring.h"
#include "common/fixture.h"
#include "common/graphs.h"
#include "graph/graph.h"
#include "platform/harness/trace_writer.h"
#include "platform/trace.h"

namespace {

using nlohmann::json;

// The writer listening for as long as it lives.
struct Listening {
    platform::TraceWriter writer;
    explicit Listening(size_t limit = platform::TraceWriter::kLimit) : writer(limit) {
        platform::trace_listener = &writer;
    }
    ~Listening() { platform::trace_listener = nullptr; }
};

// Every line as an object; each must parse, begin with its stage and end in a newline.
std::vector<json> lines_of(const std::string& text) {
    std::vector<json> objects;
    EXPECT_TRUE(text.empty() || text.back() == '\n');
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(line.rfind("{\"stage\":\"", 0), 0u) << line;
        objects.push_back(json::parse(line));
    }
    return objects;
}

std::vector<json> of_stage(const std::vector<json>& lines, const std::string& stage) {
    std::vector<json> out;
    for (const json& o : lines)
        if (o["stage"] == stage) out.push_back(o);
    return out;
}

// The graph line's edges as the program's indices.
EdgeList edges_of(const json& graph) {
    EdgeList edges;
    for (const json& e : graph["edges"]) edges.emplace_back(e[0].get<int>() - 1, e[1].get<int>() - 1);
    return edges;
}

int conflicts(const EdgeList& edges, const json& colouring) {
    int n = 0;
    for (auto [u, v] : edges) n += colouring[u] == colouring[v];
    return n;
}

// What every trace of one "Colorea" holds to: the graph as derived, each step's cost its
// colouring's conflicts, the descent one colour at a time, the result as painted.
void holds_to_the_run(const std::vector<json>& lines, const char* name) {
    ASSERT_GE(lines.size(), 2u) << name;
    const json& graph = lines.front();
    ASSERT_EQ(graph["stage"], "graph") << name;
    const EdgeList edges = edges_of(graph);
    EXPECT_EQ(edges, derived_edges()) << name;
    const std::vector<datos> placed = records();
    ASSERT_EQ(graph["vertices"].size(), placed.size()) << name;
    for (size_t v = 0; v < placed.size(); v++)
        EXPECT_EQ(graph["vertices"][v], json({placed[v].x, placed[v].y})) << name << " vertex " << v + 1;

    int expected_colours = grado();
    const json* step = nullptr;
    for (const json& o : of_stage(lines, "annealing")) {
        if (o.contains("step")) {
            EXPECT_EQ(o["colours"], expected_colours) << name;
            EXPECT_EQ(o["cost"], conflicts(edges, o["colouring"])) << name << " " << o;
            for (const json& c : o["colouring"]) EXPECT_LT(c.get<int>(), expected_colours) << name;
            if (step && (*step)["restart"] == o["restart"]) {
                EXPECT_EQ(o["step"], (*step)["step"].get<int>() + 1) << name;
                EXPECT_LT(o["temperature"].get<double>(), (*step)["temperature"].get<double>()) << name;
            }
            step = &o;
            continue;
        }
        EXPECT_EQ(o["colours"], expected_colours) << name;
        // A reached attempt that restarted ends its last restart properly coloured, or reached
        // it in an earlier run and drew one fresh colouring more.
        if (o["reached"] && o["restarts"] > 0) {
            EXPECT_TRUE(step && ((*step)["cost"] == 0 || (*step)["step"] == 0)) << name;
        }
        if (!o["reached"]) {
            EXPECT_GT(o["cost"], 0) << name;
        }
        expected_colours--;
        step = nullptr;
    }

    const json& result = lines.back();
    ASSERT_EQ(result["stage"], "result") << name;
    EXPECT_EQ(result["colours"], exacto ? cromatico : Colores) << name;
    const std::vector<int> painted = record_colours();
    EXPECT_EQ(result["colouring"], json(painted)) << name;
    EXPECT_EQ(conflicts(edges, result["colouring"]), 0) << name;
}

}  // namespace

using TraceSession = Rediruv;

// The annealing's attempts, the counts the clause search tried and what each answered, against
// the status line; the same screen and colouring whether anyone listens or not.
TEST_F(TraceSession, LinesFollowTheSearchAndChangeNothing) {
    using Answers = std::vector<std::pair<int, std::string>>;
    const EdgeList grows = {{0, 1},  {0, 4},  {0, 5},  {0, 6},  {0, 8},  {0, 9},   {1, 3},   {1, 5},   {2, 5},
                            {2, 11}, {2, 12}, {2, 13}, {3, 4},  {3, 5},  {3, 7},   {3, 8},   {3, 10},  {4, 5},
                            {4, 12}, {4, 13}, {5, 6},  {5, 12}, {6, 7},  {6, 10},  {6, 11},  {7, 9},   {7, 11},
                            {7, 12}, {7, 13}, {9, 11}, {9, 12}, {9, 13}, {10, 11}, {10, 13}, {11, 12}, {12, 13}};
    struct Case {
        const char* name;
        int n;
        EdgeList edges;
        int last_attempt;  // colours of the annealing's last attempt
        Answers clauses;
        int colours;
    };
    const Case cases[] = {
        // The annealing reaches 3, fails at 2; the clause search confirms 3, fails at half, keeps 3.
        {"cycle of 7", 7, cycle(7), 2, {{3, "found"}, {2, "not found"}, {3, "found"}}, 3},
        // The annealing reaches 4; the clause search finds none there and grows the count to 6.
        {"grown by the clauses", 14, grows, 3, {{4, "not found"}, {6, "found"}}, 6},
        // Two colours reached: no attempt fails; one colour is no search.
        {"K3,3", 6, complete_bipartite(3, 3), 2, {{2, "found"}, {1, "not found"}}, 2},
        // The annealing fails at once; neither count's clauses fit, the greedy colouring is painted.
        {"K9", 9, complete_graph(9), 8, {{9, "did not fit"}, {13, "did not fit"}}, 9},
    };
    for (const Case& c : cases) {
        reset_all();
        ASSERT_EQ(run_session(drawing_session(c.n, c.edges)), SessionEnd::Salir) << c.name;
        const platform::Framebuffer unheard = platform::screen();

        reset_all();
        Listening listening;
        ASSERT_EQ(run_session(drawing_session(c.n, c.edges)), SessionEnd::Salir) << c.name;
        EXPECT_TRUE(platform::screen().pixels == unheard.pixels) << c.name;
        const std::vector<json> lines = lines_of(listening.writer.text());
        holds_to_the_run(lines, c.name);
        EXPECT_EQ(of_stage(lines, "graph").size(), 1u) << c.name;
        EXPECT_EQ(lines.back()["colours"], c.colours) << c.name;
        EXPECT_EQ(lines.back()["proved"], false) << c.name;
        // Without --exact nothing after the colouring.
        EXPECT_EQ(lines.back().size(), 4u) << c.name << " " << lines.back();

        const std::vector<json> attempts = [&] {
            std::vector<json> out;
            for (const json& o : of_stage(lines, "annealing"))
                if (o.contains("reached")) out.push_back(o);
            return out;
        }();
        ASSERT_FALSE(attempts.empty()) << c.name;
        EXPECT_EQ(attempts.back()["colours"], c.last_attempt) << c.name;
        Answers answers;
        for (const json& o : of_stage(lines, "clauses")) {
            answers.emplace_back(o["colours"].get<int>(), o["result"].get<std::string>());
            const int k = o["colours"];
            if (o["result"] == "did not fit" || k == 1) {
                EXPECT_EQ(o["forced"], 0) << c.name;
                EXPECT_EQ(o["choices"], 0) << c.name;
            } else {
                EXPECT_EQ(o["clauses"], static_cast<int>(c.edges.size()) * k + 2 * c.n) << c.name;
                EXPECT_GT(o["forced"].get<int>() + o["choices"].get<int>(), 0) << c.name;
            }
            EXPECT_EQ(o["variables"], c.n * k) << c.name;
        }
        EXPECT_EQ(answers, c.clauses) << c.name;
    }
}

// No search at all: the empty drawing, vertices without edges, segments that reach no vertex or
// begin and end at one; the ignored segments are listed as drawn.
TEST_F(TraceSession, ADrawingWithoutEdgesIsTracedWithItsLooseSegments) {
    const auto [x0, y0] = vertex_centre(0);
    const auto [x1, y1] = vertex_centre(1);
    struct Case {
        const char* name;
        std::string session;
        size_t vertices, loose;
    };
    const std::string two = click(160, 425) + click(x0, y0) + click(x1, y1) + click(160, 425);
    const Case cases[] = {
        {"empty", drawing_session(0, {}), 0, 0},
        {"three vertices", drawing_session(3, {}), 3, 0},
        {"a segment into nothing and one round a vertex",
         two + click(237, 425) + click(x0 + 3, y0 - 3) + click(400, 300) + click(237, 425) + click(x1 + 3, y1 - 3) +
             click(x1 - 3, y1 + 3) + click(312, 425) + click(537, 425),
         2, 2},
    };
    for (const Case& c : cases) {
        reset_all();
        Listening listening;
        ASSERT_EQ(run_session(c.session), SessionEnd::Salir) << c.name;
        const std::vector<json> lines = lines_of(listening.writer.text());
        ASSERT_EQ(lines.size(), 2u) << c.name << "\n" << listening.writer.text();
        holds_to_the_run(lines, c.name);
        EXPECT_EQ(lines[0]["vertices"].size(), c.vertices) << c.name;
        EXPECT_EQ(lines[0]["edges"], json::array()) << c.name;
        std::vector<std::vector<int>> drawn;
        for (const datos1* s = ultimo1; s != nullptr; s = s->ant) drawn.push_back({s->x1, s->y1, s->x2, s->y2});
        ASSERT_EQ(drawn.size(), c.loose) << c.name;
        EXPECT_EQ(lines[0]["loose"], json(drawn)) << c.name;
        EXPECT_EQ(lines[1]["colours"], 2) << c.name;
        EXPECT_EQ(lines[1]["colouring"], json(std::vector<int>(c.vertices, 1))) << c.name;
    }
}

// Whether every two of vertices (screen numbers) are joined, or none are.
bool all_joined(const EdgeList& edges, const json& vertices, bool joined) {
    for (size_t i = 0; i < vertices.size(); i++)
        for (size_t j = i + 1; j < vertices.size(); j++) {
            const int u = vertices[i].get<int>() - 1, v = vertices[j].get<int>() - 1;
            const bool edge =
                std::find(edges.begin(), edges.end(), std::pair(u < v ? u : v, u < v ? v : u)) != edges.end();
            if (edge != joined) return false;
        }
    return true;
}

// The complement of the cycle of n: each vertex joined to all but its two neighbours round it.
EdgeList cycle_complement(int n) {
    EdgeList e;
    for (int u = 0; u < n; u++)
        for (int v = u + 2; v < n; v++)
            if (u != 0 || v != n - 1) e.push_back({u, v});
    return e;
}

// --exact: its bounds as they move, the count proved and why, or the budget spent; the result
// line says what the reason rests on, in the graph's vertices.
TEST_F(TraceSession, TheExactSearchTellsItsBoundsAndWhyItsCountStands) {
    struct Case {
        const char* name;
        int n;
        EdgeList edges;
        int32_t budget;
        int chromatic;  // the count painted: proved, or the best the budget allowed
        bool proved;
        const char* reason;
        int clique;  // the largest clique's size
        int alpha;   // the largest independent set's
    };
    const Case cases[] = {
        {"K4 and two more",
         6,
         {{0, 3}, {0, 5}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}},
         LIMITE_NODOS,
         4,
         true,
         "clique",
         4,
         2},
        {"K4 with pendant vertices", 7,
         sorted({{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 5}, {0, 6}}), LIMITE_NODOS, 4, true,
         "clique", 4, 3},
        {"Petersen", 10, petersen(), LIMITE_NODOS, 3, true, "independent sets", 2, 4},
        {"cycle of 5", 5, cycle(5), LIMITE_NODOS, 3, true, "independent sets", 2, 2},
        {"complement of the cycle of 7", 7, cycle_complement(7), LIMITE_NODOS, 4, true, "independent sets", 3, 2},
        {"Groetzsch", 11, mycielski(5, cycle(5)), LIMITE_NODOS, 4, true, "search", 2, 5},
        {"Groetzsch, one node", 11, mycielski(5, cycle(5)), 1, 4, false, "budget", 2, 5},
    };
    for (const Case& c : cases) {
        reset_all();
        exacto = 1;
        limite_nodos = c.budget;
        Listening listening;
        ASSERT_EQ(run_session(drawing_session(c.n, c.edges)), SessionEnd::Salir) << c.name;
        const std::vector<json> lines = lines_of(listening.writer.text());
        holds_to_the_run(lines, c.name);
        const std::vector<json> exact = of_stage(lines, "exact");
        ASSERT_GE(exact.size(), 2u) << c.name;
        EXPECT_EQ(exact.front()["event"], "start") << c.name;
        EXPECT_EQ(exact.back()["event"], "end") << c.name;
        for (size_t i = 1; i < exact.size(); i++) {
            EXPECT_EQ(exact[i]["lower"], exact[0]["lower"]) << c.name;
            EXPECT_GE(exact[i]["nodes"], exact[i - 1]["nodes"]) << c.name;
            if (exact[i]["event"] == "coloured") {
                EXPECT_LT(exact[i]["upper"], exact[i - 1]["upper"]) << c.name;
            }
        }
        EXPECT_LE(exact.front()["lower"], c.chromatic) << c.name;
        EXPECT_EQ(exact.back()["upper"], c.chromatic) << c.name;
        const json& result = lines.back();
        EXPECT_EQ(result["colours"], c.chromatic) << c.name;
        EXPECT_EQ(result["proved"], c.proved) << c.name;
        EXPECT_EQ(result["reason"], c.reason) << c.name;

        // The keys after the reason, in their order, and each fact true of the graph.
        const std::string& text = listening.writer.text();
        const size_t last = text.rfind('\n', text.size() - 2) + 1;
        const nlohmann::ordered_json in_order = nlohmann::ordered_json::parse(text.substr(last));
        std::vector<std::string> keys;
        bool after = false;
        for (const auto& [key, value] : in_order.items()) {
            if (after) keys.push_back(key);
            after = after || key == "reason";
        }
        const std::string reason = c.reason;
        const std::map<std::string, std::vector<std::string>> kKeys = {
            {"clique", {"clique"}},
            {"independent sets", {"independence", "vertices", "independent"}},
            {"search", {"clique", "nodes"}},
            {"budget", {"clique", "independence", "vertices", "nodes"}},
        };
        EXPECT_EQ(keys, kKeys.at(reason)) << c.name << " " << result;
        if (result.contains("clique")) {
            EXPECT_EQ(result["clique"].size(), static_cast<size_t>(c.clique)) << c.name;
            EXPECT_TRUE(all_joined(c.edges, result["clique"], true)) << c.name << " " << result["clique"];
        }
        if (reason == "clique") {  // the clique alone needs the count
            EXPECT_EQ(result["clique"].size(), result["colours"].get<size_t>()) << c.name;
        }
        if (result.contains("independent")) {
            EXPECT_EQ(result["independent"].size(), static_cast<size_t>(c.alpha)) << c.name;
            EXPECT_TRUE(all_joined(c.edges, result["independent"], false)) << c.name << " " << result["independent"];
        }
        if (result.contains("independence")) {
            EXPECT_EQ(result["independence"], c.alpha) << c.name;
            EXPECT_EQ(result["vertices"], c.n) << c.name;
        }
        if (reason == "independent sets") {  // n over alfa alone needs the count
            const int n = result["vertices"], alpha = result["independence"];
            EXPECT_EQ((n + alpha - 1) / alpha, result["colours"].get<int>()) << c.name;
        }
        if (result.contains("nodes")) {
            EXPECT_EQ(result["nodes"], exact.back()["nodes"]) << c.name;
        }
    }
}

// Past its stated size a "Colorea" is cut: the cut line, then only the result; the lines before
// the cut are the whole trace's. Each "Colorea" has the size to itself.
TEST_F(TraceSession, ATraceThatWouldPassItsSizeIsCutWithALineThatSaysSo) {
    std::string whole;
    {
        Listening listening;
        ASSERT_EQ(run_session(drawing_session(10, petersen())), SessionEnd::Salir);
        whole = listening.writer.text();
    }
    constexpr size_t kLimit = 3000;
    ASSERT_GT(whole.size(), kLimit);
    reset_all();
    Listening listening(kLimit);
    // Drawn, coloured, cleared with "Borrar", drawn and coloured again.
    std::string twice = drawing_session(10, petersen());
    twice = twice.substr(0, twice.rfind("click")) + click(87, 425) + drawing_session(10, petersen());
    ASSERT_EQ(run_session(twice), SessionEnd::Salir);
    const std::string& text = listening.writer.text();
    const size_t second = text.find("{\"stage\":\"graph\"", 1);
    ASSERT_NE(second, std::string::npos);
    for (const std::string& cut : {text.substr(0, second), text.substr(second)}) {
        EXPECT_LE(cut.size(), kLimit);
        const std::vector<json> lines = lines_of(cut);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines.front()["stage"], "graph");
        EXPECT_EQ(lines[lines.size() - 2], json::parse(R"({"stage":"cut","bytes":3000})"));
        EXPECT_EQ(lines.back()["stage"], "result");
    }
    const std::string before = text.substr(0, text.find("{\"stage\":\"cut\""));
    EXPECT_EQ(whole.substr(0, before.size()), before);
    EXPECT_EQ(text.substr(text.find("{\"stage\":\"result\""), second - text.find("{\"stage\":\"result\"")),
              whole.substr(whole.rfind("{\"stage\":\"result\"")));
}
