// SPDX-License-Identifier: MIT
// Opened graphs as "Colorea" sees them: named and random graphs drawn edge by edge, coloured
// properly, and saved into files that open again as the same drawing.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/graphs.h"
#include "common/opened.h"
#include "platform/base/framebuffer.h"
#include "saved_drawing.h"

namespace {

using platform::GraphFormat;

// Declares v1 to vn before the edges, so a vertex without edges still enters the file and the
// numbering follows the declarations. Edges count from 0 and names from 1: {0, 4} becomes "v1 --
// v5".
std::string dot(int n, const EdgeList& edges) {
    std::string out = "graph {\n";
    for (int i = 1; i <= n; i++) out += "  v" + std::to_string(i) + ";\n";
    for (auto [u, v] : edges) out += "  v" + std::to_string(u + 1) + " -- v" + std::to_string(v + 1) + ";\n";
    return out + "}\n";
}

// Same scheme as dot() above: a node element for each vertex first, then the edges, with ids one
// above the 0-based indices.
std::string graphml(int n, const EdgeList& edges) {
    std::string out = "<?xml version=\"1.0\"?>\n<graphml><graph edgedefault=\"undirected\">\n";
    for (int i = 1; i <= n; i++) out += "<node id=\"v" + std::to_string(i) + "\"/>\n";
    for (auto [u, v] : edges)
        out += "<edge source=\"v" + std::to_string(u + 1) + "\" target=\"v" + std::to_string(v + 1) + "\"/>\n";
    return out + "</graph></graphml>\n";
}

// Pairs a file extension with the function that writes a graph as text of that format, so one loop
// can run the same graph through all of them. The extension matters because the tests build file
// names from it.
struct Format {
    const char* extension;
    std::string (*text)(int, const EdgeList&);
};
// The random test below picks an entry with round % 3, so adding or removing a format here means
// changing that divisor too.
const Format kFormats[] = {{"col", dimacs}, {"dot", dot}, {"graphml", graphml}};

// Every vertex coloured, and no edge's ends alike.
testing::AssertionResult properly_coloured(const EdgeList& edges) {
    // records() puts the vertices in number order, so v[a] is the vertex an edge calls a. This
    // needs edge indices below the number of records. The failure messages add 1 to match the
    // 1-based numbers in the files.
    const std::vector<datos> v = records();
    // A colour below 1 counts as no colour. Without this pass, an uncoloured vertex next to a
    // coloured one would pass the edge check.
    for (size_t i = 0; i < v.size(); i++)
        if (v[i].color < 1) return testing::AssertionFailure() << "vertex " << i + 1 << " has colour " << v[i].color;
    for (auto [a, b] : edges)
        if (v[a].color == v[b].color)
            return testing::AssertionFailure() << "vertices " << a + 1 << " and " << b + 1 << " share " << v[a].color;
    return testing::AssertionSuccess();
}

TEST_F(Opened, NamedGraphsAreDrawnEdgeByEdgeInEveryFormat) {
    // A fixed seed gives the same random graph on every run, so a failure can be repeated.
    Lcg rng{30};
    const struct {
        const char* name;
        int n;
        EdgeList edges;
    } graphs[] = {
        {"petersen", 10, petersen()},
        {"wheel", 8, wheel(8)},
        {"complete30", 30, complete_graph(30)},
        {"random30", 30, random_edges(rng, 30, 50)},
    };
    for (const auto& g : graphs)
        for (const Format& f : kFormats) {
            SCOPED_TRACE(std::string(g.name) + "." + f.extension);
            // The fixture is set up once per test, not once per loop turn, so the previous drawing
            // has to be cleared here or its vertices would add to the next count.
            reset_all();
            open_and_draw(file(std::string(g.name) + "." + f.extension, f.text(g.n, g.edges)));
            // The count catches a lost vertex that has no edges, which the comparison of edges
            // could not show.
            EXPECT_EQ(nnodos, g.n);
            // derived_edges() lists pairs row by row with the smaller index first, so the expected
            // list must be brought to that form. In wheel(8) the ring closes with {7, 1}, since 7
            // % 7 + 1 = 1, and sorted() turns it into {1, 7}.
            EXPECT_EQ(derived_edges(), sorted(g.edges));
        }
}

TEST_F(Opened, CrowdedPositionsArePulledApartAsLittleAsTheEdgesNeed) {
    // Thirty vertices on one spot, a path through them.
    std::string text = "graph {\n";
    for (int i = 1; i <= 30; i++) text += " v" + std::to_string(i) + " [pos=\"5,5\"];\n";
    EdgeList path;
    for (int i = 1; i < 30; i++) {
        text += " v" + std::to_string(i) + " -- v" + std::to_string(i + 1) + ";\n";
        path.push_back({i - 1, i});
    }
    open_and_draw(file("crowd.dot", text + "}\n"));
    EXPECT_EQ(nnodos, 30);
    // The path was built as {0, 1}, {1, 2} and so on, already in the order derived_edges() gives,
    // so it needs no sorting.
    EXPECT_EQ(derived_edges(), path);
    const std::vector<datos> v = records();
    for (size_t i = 0; i < v.size(); i++)
        for (size_t j = 0; j < i; j++)
            EXPECT_GE(std::max(std::abs(v[i].x - v[j].x), std::abs(v[i].y - v[j].y)), 40) << i + 1 << " " << j + 1;
}

TEST_F(Opened, PositionsFarApartOrOnOneSpotFitTheDrawingArea) {
    // Covers the extremes of fitting: a span of 2e9 on both axes, two vertices with no span at
    // all, a lone vertex without edges, and positions given through GraphML keys instead of a pos
    // attribute.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"far.dot", "graph { a [pos=\"1e9,1e9\"]; b [pos=\"-1e9,-1e9\"]; c [pos=\"0,0\"]; a -- b -- c }"},
        {"spot.dot", "graph { a [pos=\"1e9,-1e9\"]; b [pos=\"1e9,-1e9\"]; a -- b }"},
        {"one.dot", "graph { a [pos=\"-1e9,1e9\"] }"},
        {"far.graphml",
         "<graphml><key id='x' for='node' attr.name='x'/><key id='y' for='node' attr.name='y'/>"
         "<graph edgedefault='undirected'><node id='a'><data key='x'>-1e9</data><data key='y'>1e9</data></node>"
         "<node id='b'><data key='x'>1e9</data><data key='y'>-1e9</data></node><edge source='a' target='b'/>"
         "</graph></graphml>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_all();
        // The reader's own result serves as the expected graph, so the cases need no edge lists of
        // their own. The file is then written again with the same text for the drawing.
        const platform::Graph graph = platform::read_graph_file(file(c.name, c.text));
        open_and_draw(file(c.name, c.text));
        EXPECT_EQ(nnodos, graph.n);
        EXPECT_EQ(derived_edges(), sorted(graph.edges));
        for (const datos& v : records()) {
            EXPECT_TRUE(v.x >= 20 && v.x <= 620 && v.y >= 46 && v.y <= 320) << v.x << ", " << v.y;
        }
    }
}

TEST_F(Opened, AnOpenedGraphIsColouredProperly) {
    // Mycielski's graph of the 5-cycle (Grötzsch's): four colours, no triangle.
    EdgeList grotzsch;
    for (int i = 0; i < 5; i++)
        grotzsch.insert(grotzsch.end(), {{i, (i + 1) % 5}, {i + 5, (i + 1) % 5}, {(i + 1) % 5 + 5, i}, {i + 5, 10}});
    open_and_draw(file("grotzsch.col", dimacs(11, grotzsch)), kColorea);
    // Checked before the colours: a colouring proper for the wrong edges would prove nothing about
    // this graph.
    EXPECT_EQ(derived_edges(), sorted(grotzsch));
    EXPECT_TRUE(properly_coloured(grotzsch));
    EXPECT_TRUE(shows_text(220, 340, "Presione Borrar o Salir ", 0));
}

TEST_F(Opened, ASavedDrawingOpensAgainPixelForPixel) {
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.extension);
        reset_all();
        open_and_draw(file("petersen.col", dimacs(10, petersen())));
        // The screen and the records are copied here because reset_all() and the second session
        // replace both before they are compared.
        const platform::Framebuffer drawn = platform::screen();
        const std::vector<datos> placed = records();
        const std::string saved = file(
            std::string("saved.") + f.extension,
            platform::graph_file_text(saved_drawing(), *platform::format_of_name(std::string("x.") + f.extension)));
        reset_all();
        open_and_draw(saved);
        EXPECT_TRUE(platform::screen().pixels == drawn.pixels);
        const std::vector<datos> again = records();
        // An ASSERT, since the loop below indexes both lists by the size of the first.
        ASSERT_EQ(again.size(), placed.size());
        for (size_t i = 0; i < placed.size(); i++) {
            EXPECT_EQ(again[i].x, placed[i].x);
            EXPECT_EQ(again[i].y, placed[i].y);
        }
        EXPECT_EQ(derived_edges(), sorted(petersen()));
    }
}

TEST_F(Opened, TheSavedFileHoldsTheEdgesColoureaSeesAndTheColours) {
    // Drawn by hand: the first segment's end within reach of vertices 2 and 3 goes to the later,
    // 3; the second joins 1 and 2; the third reaches no vertex, the fourth vertex 1 at both
    // ends; the fifth draws the first edge again.
    run_session(
        "click 162 425\nclick 100 100\nclick 300 200\nclick 320 230\nclick 162 425\n"
        "click 237 425\nclick 110 105\nclick 290 195\nwait 100\n"
        "click 237 425\nclick 295 190\nclick 105 95\nwait 100\n"
        "click 237 425\nclick 400 300\nclick 500 250\nwait 100\n"
        "click 237 425\nclick 95 95\nclick 105 110\nwait 100\n"
        "click 237 425\nclick 90 90\nclick 310 215\nwait 100\n" +
        kColorea);
    const platform::SavedDrawing d = saved_drawing();
    ASSERT_EQ(d.vertices.size(), 3u);
    EXPECT_EQ(d.vertices[1].x, 300);
    EXPECT_EQ(d.vertices[1].y, 200);
    // The edges stay in the order drawn, not sorted, but with the smaller index first: the second
    // segment runs from vertex 2 to vertex 1 and is kept as {0, 1}.
    EXPECT_EQ(d.edges, (EdgeList{{0, 2}, {0, 1}}));
    // The third and fourth segments are the two left out. The fifth ends at (310, 215), within
    // reach of 2 and 3, goes to 3 and repeats {0, 2}; it is neither saved twice nor counted here.
    EXPECT_EQ(d.left_out, 2);
    const std::vector<datos> v = records();
    std::string expected =
        "c drawn with rediruv\np edge 3 2\ne 1 3\ne 1 2\n"
        "c rediruv position 1 100 100\nc rediruv position 2 300 200\nc rediruv position 3 320 230\n";
    // The colour numbers are taken from the records, so the test fixes how a colour is written and
    // not which one a vertex gets.
    for (int i = 0; i < 3; i++)
        expected += "c rediruv colour " + std::to_string(i + 1) + " " + std::to_string(v[i].color) + " " +
                    platform::palette_hex(v[i].color) + "\n";
    EXPECT_EQ(platform::graph_file_text(d, GraphFormat::Dimacs), expected + "c rediruv left out 2\n");
    const std::string in_dot = platform::graph_file_text(d, GraphFormat::Dot);
    EXPECT_NE(in_dot.find("left_out=2"), std::string::npos);
    EXPECT_NE(in_dot.find("colour=" + std::to_string(v[0].color)), std::string::npos);
    EXPECT_NE(in_dot.find("fillcolor=\"" + platform::palette_hex(v[0].color) + "\""), std::string::npos);
    const std::string in_graphml = platform::graph_file_text(d, GraphFormat::Graphml);
    EXPECT_NE(in_graphml.find("attr.name=\"colour\""), std::string::npos);
    EXPECT_NE(in_graphml.find("attr.name=\"fillcolor\""), std::string::npos);
}

// What a drawing is saved as opens again by each of its format's extensions, whatever their
// case, and by its first words under a name that says nothing, its colours with it.
TEST_F(Opened, ASavedFileOpensByAnyOfItsExtensionsAndByItsFirstWords) {
    // "g.txt" and "g" carry no known extension, so those names make the reader go by the text
    // itself.
    const std::pair<GraphFormat, std::vector<std::string>> cases[] = {
        {GraphFormat::Dimacs, {"g.col", "g.dimacs", "G.COL", "g.txt", "g"}},
        {GraphFormat::Dot, {"g.dot", "g.gv", "G.Dot", "g.txt", "g"}},
        {GraphFormat::Graphml, {"g.graphml", "G.GRAPHML", "g.xml", "g"}},
    };
    platform::SavedDrawing d;
    // Each vertex is x, y and colour. The -1 on the second stands for no colour and must come back
    // as -1, in its place between the other two.
    d.vertices = {{100, 100, 1}, {300, 200, -1}, {320, 230, 2}};
    d.edges = {{0, 2}, {0, 1}};
    for (const auto& [format, names] : cases) {
        const std::string text = platform::graph_file_text(d, format);
        for (const std::string& name : names) {
            SCOPED_TRACE(text.substr(0, text.find('\n')) + " as " + name);
            const platform::Graph graph = platform::read_graph_file(file(name, text));
            EXPECT_EQ(graph.n, 3);
            // Both sides are sorted because d.edges is deliberately out of order, {0, 2} before
            // {0, 1}, and a reader may list edges in another order.
            EXPECT_EQ(sorted(graph.edges), sorted(d.edges));
            ASSERT_EQ(graph.positions.size(), 3u);
            EXPECT_EQ(graph.positions[2].x, 320);
            EXPECT_EQ(graph.positions[2].y, 230);
            EXPECT_EQ(graph.colours, (std::vector<int>{1, -1, 2}));
        }
    }
}

// A DOT or GraphML colour that is not a colour number as the writers write it is another tool's
// ("red"): the file opens as before, carrying no colouring, even where other vertices have numbers.
TEST_F(Opened, AnotherToolsColourMeansTheFileCarriesNoColouring) {
    // In each case a has the valid colour 1 and b has one that is refused: a word, a number too
    // large, a negative below the -1 used for no colour. The one bad value is enough to drop a's
    // colour as well.
    const std::pair<std::string, std::string> cases[] = {
        {"red.dot", "graph { a [colour=1]; b [colour=red]; a -- b }"},
        {"many.gv", "graph { a [colour=1]; b [colour=1000]; a -- b }"},
        {"colour.graphml",
         "<graphml><key id='k' for='node' attr.name='colour' attr.type='int'/><graph edgedefault='undirected'>"
         "<node id='a'><data key='k'>1</data></node><node id='b'><data key='k'>-2</data></node>"
         "<edge source='a' target='b'/></graph></graphml>"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const platform::Graph graph = platform::read_graph_file(file(name, text));
        EXPECT_EQ(graph.n, 2);
        EXPECT_EQ(graph.edges.size(), 1u);
        EXPECT_TRUE(graph.colours.empty());
    }
}

TEST_F(Opened, RandomGraphsKeepTheirEdgesThroughOpenColourAndSave) {
    Lcg rng{2026};
    for (int round = 0; round < 24; round++) {
        // 24 rounds over three formats give each format eight graphs.
        const Format& f = kFormats[round % 3];
        // The 1 added keeps the graph from being empty when the draw is 0.
        const int n = 1 + static_cast<int>(rng(30));
        const EdgeList edges = random_edges(rng, n, rng(100));
        SCOPED_TRACE("round " + std::to_string(round) + ": " + std::to_string(n) + " vertices, " +
                     std::to_string(edges.size()) + " edges, ." + f.extension);
        reset_all();
        open_and_draw(file(std::string("random.") + f.extension, f.text(n, edges)), kColorea);
        const platform::SavedDrawing d = saved_drawing();
        EXPECT_EQ(static_cast<int>(d.vertices.size()), n);
        // saved_drawing() keeps drawing order and the generator has its own, so both lists are
        // sorted before they are compared.
        EXPECT_EQ(sorted(d.edges), sorted(edges));
        // Zero means each segment the session drew met two different vertices, so no placement put
        // an edge's end out of reach.
        EXPECT_EQ(d.left_out, 0);
        EXPECT_TRUE(properly_coloured(edges));
    }
}

}  // namespace
