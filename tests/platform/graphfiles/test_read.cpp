// SPDX-License-Identifier: MIT
// Graph files of each format: what is read from them and drawn, and the one line a bad one gives.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/graphs.h"
#include "common/opened.h"
#include "platform/graphfiles/format.h"
#include "platform/harness/options.h"

namespace {

using platform::Position;

// A file that must be accepted, and what both the reader and the drawing should make of it.
struct Good {
    const char* name;
    // Borrowed, not owned: the rows built with c_str() depend on the local strings of the test
    // outliving the table.
    const char* text;
    int n;
    // Vertices count from 0 and the smaller one comes first, so "e 3 1" is {0, 2}. A repeat in
    // either direction is dropped and the first one keeps its place: "e 1 2", "e 2 1", "e 1 2", "e
    // 2 3" give {0, 1}, {1, 2}.
    EdgeList edges;                   // in the file's order
    // Empty unless all the vertices have a position: half.col and half.dot place one of two, and
    // none is kept. DOT measures y upwards, so it is turned over on a screen 480 high: pos
    // "100,380" becomes 100,100 and "300,280!" becomes 300,200.
    std::vector<Position> positions;  // as read, on the screen
    // One directed edge is enough to set it, as in mixed.graphml, and so is a directed default,
    // even where one edge says otherwise, as in mixed2.graphml. The edges are the same either way.
    // It defaults to false, so most rows leave it out.
    bool directed = false;            // read as undirected
};

// The text before the number also chooses what closes the item. With " n" and 2 this gives " n1;
// n2;", and with "<node id='v" it gives "<node id='v1'/><node id='v2'/>". Another GraphML prefix
// would get the DOT semicolon.
std::string nodes(int n, const std::string& each) {
    std::string out;
    for (int i = 1; i <= n; i++) out += each + std::to_string(i) + (each == "<node id='v" ? "'/>" : ";");
    return out;
}

// n namespace prefixes bound on one element.
std::string prefixes(int n) {
    std::string out;
    // For n = 2 this is " xmlns:p1='urn:p1' xmlns:p2='urn:p2'". The prefixes must differ, as an
    // element may not carry the same attribute twice.
    for (int i = 1; i <= n; i++) out += " xmlns:p" + std::to_string(i) + "='urn:p" + std::to_string(i) + "'";
    return out;
}

// Each file is taken two ways: first through the reader alone, where the result is compared
// exactly, then through the program's own opening and drawing, where the screen and the records
// are compared.
TEST_F(Opened, EachFormatIsReadInTheFilesOrderAndDrawnAsItSays) {
    // Thirty vertices is the most a drawing holds, so this file and the two below sit right at the
    // limit; the table of bad files has 31. The edge "30 1" becomes {0, 29}.
    const std::string thirty = "p edge 30 2\ne 30 1\ne 1 2\n";
    // The vertices are listed before the edge, so n1 to n30 take the places 0 to 29. Without the
    // list n30 would come first and be vertex 0.
    const std::string dot30 = "graph {" + nodes(30, " n") + " n30 -- n1 }";
    const std::string graphml30 =
        "<graphml><graph edgedefault='undirected'>" + nodes(30, "<node id='v") + "</graph></graphml>";
    // Names enough for 30 vertices more, none of them a vertex's.
    std::string attributes;
    // These words are attribute names and values. If one were counted as a vertex, the 31 pairs
    // would take the file past the limit of 30, and the file would be refused instead of just
    // miscounted.
    for (int i = 0; i < 31; i++) attributes += " k" + std::to_string(i) + "=w" + std::to_string(i);
    // The subgraph mentions a and b first, which makes them 0 and 1, and c comes in as 2, so the
    // edges are {0, 1} and {1, 2}. The "x -- y" inside a label is text and adds no edge, and the
    // ports after a and b do not make new vertices.
    const std::string real =
        "/* by hand */\nstrict graph \"G\" {\n graph [rankdir=LR, label=<<b>G</b>>];\n"
        " node [shape=circle" +
        attributes +
        "];\n subgraph cluster_0 { label=\"left\"; a; b }\n"
        " a:n -- b:s:e [weight=2, label=\"x -- y\"];\n b -- { c } // c joins b\n rankdir = TB\n}\n";
    // The common end of the next two files, which differ just in how the first letter of
    // "directed" is written.
    const std::string pair = "<node id='a'/><node id='b'/><edge source='a' target='b'/></graph></graphml>";
    // Hex 64 is the letter d, so the attribute reads "directed" once the leading zeros are passed
    // over.
    const std::string zeros = "<graphml><graph edgedefault='&#x0000000064;irected'>" + pair;
    // The leading 1 stands for 2 to the 64th. It falls off the top of a 64-bit number and leaves
    // 64, again the letter d, so the file must be taken as directed just as the XML reader takes
    // it.
    const std::string wrapped = "<graphml><graph edgedefault='&#x10000000000000064;irected'>" + pair;
    // DIMACS numbers its vertices; DOT takes them in order of first mention. In order.dot 3, 10
    // and 2 become 0, 1 and 2, so "3 -- 2" is {0, 2} and "10 -- 3" is {0, 1}. The edge count on a
    // 'p' line may be lower than the number of edge lines, as in twice.col, and repeats count
    // towards it, as in repeated.col. Names ending in .txt or .xml do not tell the format, so
    // those files are known by their first words.
    const Good cases[] = {
        {"triangle.col", "c a triangle\np edge 3 3\ne 1 2\ne 2 3\ne 3 1\n", 3, {{0, 1}, {1, 2}, {0, 2}}, {}},
        {"repeated.col", "p edge 3 4\ne 1 2\ne 2 1\r\ne 1 2\n\ne  2\t3", 3, {{0, 1}, {1, 2}}, {}},
        {"twice.col", "p edge 2 1\ne 1 2\ne 2 1\n", 2, {{0, 1}}, {}},  // each edge listed both ways
        {"placed.col",
         "p edge 2 1\ne 1 2\nc rediruv position 2 300 200\nc rediruv position 1 100 100\n",
         2,
         {{0, 1}},
         {{100, 100}, {300, 200}}},
        {"half.col", "p col 2 1\ne 1 2\nc rediruv position 1 100 100\nc rediruv colour 1 3 #00AAAA\n", 2, {{0, 1}}, {}},
        {"thirty.col", thirty.c_str(), 30, {{0, 29}, {0, 1}}, {}},
        {"empty.col", "p edge 0 0\n", 0, {}, {}},
        {"marked.txt", "\xEF\xBB\xBFp edge 2 1\r\ne 2 1\r\n", 2, {{0, 1}}, {}},
        {"marked.dot", "\xEF\xBB\xBFgraph { a -- b }", 2, {{0, 1}}, {}},
        {"order.dot", "graph { 3; 10; 2; 3 -- 2; 10 -- 3 -- 2 }", 3, {{0, 2}, {0, 1}}, {}},
        {"placed.gv",
         "graph {\n a [pos=\"100,380\"];\n b [pos=\"300,280!\"];\n a -- b\n}\n",
         2,
         {{0, 1}},
         {{100, 100}, {300, 200}}},
        {"row.dot",
         "graph { a [pos=\"100,300\"]; b [pos=\"200,300\"]; c [pos=\"300,300\"]; a -- b -- c -- a }",
         3,
         {{0, 1}, {1, 2}, {0, 2}},
         {{100, 180}, {200, 180}, {300, 180}}},
        {"half.dot", "graph { a [pos=\"100,380\"]; a -- b }", 2, {{0, 1}}, {}},
        {"directed.dot", "digraph { a -> b; b -> a; b -> c }", 3, {{0, 1}, {1, 2}}, {}, true},
        {"strict.txt", "strict graph { subgraph s { x -- y } y -- x; z -- x }", 3, {{0, 1}, {0, 2}}, {}},
        {"comments.txt", "// by hand\n/* a\n graph */\n# 1 \"x.dot\"\n  DiGraph{ a -> b }", 2, {{0, 1}}, {}, true},
        {"thirty.dot", dot30.c_str(), 30, {{0, 29}}, {}},
        {"placed.graphml",
         "<?xml version='1.0'?><graphml><key id='a' for='node' attr.name='x' attr.type='double'/>"
         "<key id='b' for='node' attr.name='y' attr.type='int'/><graph edgedefault='undirected'>"
         "<node id='p'><data key='a'>100.4</data><data key='b'>\n  100\n</data></node>"
         "<node id='q'><data key='a'>300</data><data key='b'>200</data></node>"
         "<edge source='q' target='p'/><edge source='p' target='q'/></graph></graphml>",
         2,
         {{0, 1}},
         {{100.4, 100}, {300, 200}}},
        {"directed.graphml",
         "<graphml><graph edgedefault='directed'><node id='a'/><node id='b'/><node id='c'/>"
         "<edge source='c' target='a'/><edge source='a' target='c'/></graph></graphml>",
         3,
         {{0, 2}},
         {},
         true},
        {"thirty.xml", graphml30.c_str(), 30, {}, {}},
        // What the formats allow and real files carry.
        {"weights.col", "p edges 3 2\rn 1 5\rn 2 0.5\re 1 2\r\re 3 2\r", 3, {{0, 1}, {1, 2}}, {}},
        {"cpp.dot", "# 1 \"x.dot\"\ngraph {\n# 7 \"y.dot\"\n a -- b }", 2, {{0, 1}}, {}},
        {"real.gv", real.c_str(), 3, {{0, 1}, {1, 2}}, {}},
        {"joined.dot", "graph { \"a\" + \"b\" -- c:n -- \"c\\\nd\" [label=<<b>}</b>>]; ab }", 3, {{0, 1}, {1, 2}}, {}},
        {"prefix.graphml",
         "<g:graphml xmlns:g='http://graphml.graphdrawing.org/xmlns' xmlns:y='elsewhere'><g:graph "
         "edgedefault='undirected'><g:node id='a'><y:node/></g:node><g:node id='b'/>"
         "<g:edge source='a' target='b'/></g:graph></g:graphml>",
         2,
         {{0, 1}},
         {}},
        {"mixed.graphml",
         "<graphml><graph edgedefault='undirected'><node id='a'/><node id='b'/><node id='c'/>"
         "<edge source='a' target='b' directed='true'/><edge source='b' target='c'/></graph></graphml>",
         3,
         {{0, 1}, {1, 2}},
         {},
         true},
        {"mixed2.graphml",
         "<graphml><graph edgedefault='&#100;irected'><node id='a'/><node id='b'/><node id='c'/>"
         "<edge source='a' target='b' directed='false'/><edge source='b' target='c'/></graph></graphml>",
         3,
         {{0, 1}, {1, 2}},
         {},
         true},
        // References of any length, as the XML reader reads them: leading zeros, and digits past 64 bits.
        {"zeros.graphml", zeros.c_str(), 2, {{0, 1}}, {}, true},
        {"wrapped.graphml", wrapped.c_str(), 2, {{0, 1}}, {}, true},
    };
    for (const Good& c : cases) {
        SCOPED_TRACE(c.name);
        // The drawing is kept outside the test, so each file starts from a cleared one and is not
        // judged by what the last one left.
        reset_all();
        // The name matters as much as the text, because the extension picks the format.
        const std::string path = file(c.name, c.text);
        // Reading must print nothing, not even for a directed file that is taken as undirected.
        testing::internal::CaptureStderr();
        const platform::Graph graph = platform::read_graph_file(path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // the run says what needs saying
        EXPECT_EQ(graph.directed, c.directed);
        EXPECT_EQ(graph.n, c.n);
        EXPECT_EQ(graph.edges, c.edges);
        // ASSERT, because the loop below indexes both lists up to the expected length. A wrong
        // length ends the whole test, and the files after this one are not tried.
        ASSERT_EQ(graph.positions.size(), c.positions.size());
        for (size_t i = 0; i < c.positions.size(); i++) {
            // Compared without rounding: placed.graphml must still have 100.4 here. Rounding
            // belongs to the drawing and is checked further down.
            EXPECT_EQ(graph.positions[i].x, c.positions[i].x);
            EXPECT_EQ(graph.positions[i].y, c.positions[i].y);
        }

        // Drawn: every vertex where the file puts it, and exactly its edges for "Colorea".
        testing::internal::CaptureStderr();
        open_and_draw(path);
        // What was printed while drawing is thrown away. The call is still needed, because
        // googletest allows one capture of stderr at a time and the next file starts another.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(nnodos, c.n);
        // The edges found in the drawing come in no promised order, so the expected ones are
        // sorted first; the file's order was checked on the graph above.
        EXPECT_EQ(derived_edges(), sorted(c.edges));
        const std::vector<datos> drawn = records();
        // Does nothing for a file without positions. Those vertices are placed by the program, and
        // the checks on the circles below are what holds them.
        for (size_t i = 0; i < c.positions.size(); i++) {
            // A record holds whole pixels, so 100.4 is drawn at 100.
            EXPECT_EQ(drawn[i].x, std::lround(c.positions[i].x));
            EXPECT_EQ(drawn[i].y, std::lround(c.positions[i].y));
        }
        for (const datos& v : drawn) {  // the whole circle in the white area, above the prompt
            // The point 17 pixels to the right of the centre must be on the circle's line, colour
            // 0. This shows that the vertex was painted and not just recorded.
            EXPECT_EQ(px(v.x + 17, v.y), 0);
            // Together the four limits keep a centre within 19 ... 621 across and 45 ... 322 down.
            // Positions in a new row must keep to this range.
            EXPECT_GE(v.x - 17, 2);
            EXPECT_LE(v.x + 17, 638);
            EXPECT_GE(v.y - 17, 28);
            EXPECT_LT(v.y + 17, 340);
        }
    }
}

// A file that must be refused, with the whole message it should give.
struct Bad {
    const char* name;
    // A std::string and not a pointer, because two of the rows hold a NUL byte, where a C string
    // would end.
    std::string text;   // the file's bytes; none at all for missing.col
    // The directory differs from run to run, so the test puts it in front.
    std::string error;  // what(), after "DIR/"
};

const std::string kFormatsRead = "DIMACS (.col, .dimacs), DOT (.dot, .gv) or GraphML (.graphml)";

// A message names the line where the fault can be tied to one. Faults found once the whole text
// has been parsed, such as a loop in DOT or a bad coordinate in GraphML, name the vertex instead.
TEST_F(Opened, ABadFileGivesOneLineNamingItAndTheLine) {
    // The line starts with c but its first word is not "c", so it is no comment. It is also very
    // long, and the message must cut it short.
    const std::string many = "p edge 3 1\n" + std::string(5000, 'c') + "\n";
    // One vertex over the limit. DOT can say which vertex that is, n31, and on which line; GraphML
    // just says that there are too many.
    const std::string dot31 = "graph {" + nodes(31, " n") + " }";
    const std::string graphml31 =
        "<graphml><graph edgedefault='undirected'>" + nodes(31, "<node id='v") + "</graph></graphml>";
    const Bad cases[] = {
        {"missing.col", "", "missing.col: No such file or directory"},
        {"e.col", "c first\ne 1 2\n", "e.col:2: an edge before the 'p edge N M' line"},
        {"big.col", "p edge 31 0\n", "big.col:1: 31 vertices, more than the 30 a drawing holds"},
        {"huge.col", "p edge 99999999999999999999 0\n", "huge.col:1: N must be 0 ... 2147483647"},
        {"loop.col", "p edge 3 1\ne 2 2\n", "loop.col:2: vertex 2 has an edge to itself"},
        {"range.col", "p edge 3 1\ne 1 4\n", "range.col:2: vertex 4 is not one of 1 ... 3"},
        {"zero.col", "p edge 3 1\ne 0 1\n", "zero.col:2: vertex 0 is not one of 1 ... 3"},
        {"negative.col", "p edge 3 1\ne -1 2\n", "negative.col:2: vertex -1 is not one of 1 ... 3"},
        {"far.col", "p edge 3 1\ne 1 99999999999999999999\n",
         "far.col:2: vertex 99999999999999999999 is not one of 1 ... 3"},
        {"word.col", "p edge 3 1\ne 1 b\n", "word.col:2: a vertex must be a number, not 'b'"},
        {"weight.col", "p edge 3 1\rn 4 1\r", "weight.col:2: vertex 4 is not one of 1 ... 3"},
        {"kind.col", "p edge 3 1\n\nx 1 2\n", "kind.col:3: unknown line 'x' (DIMACS lines are c, p, e and n)"},
        {"long.col", many, "long.col:2: unknown line 'cccccccccccccccccccccccc...' (DIMACS lines are c, p, e and n)"},
        {"short.col", "p edge 3 1\ne 1\n", "short.col:2: expected 'e U V'"},
        {"words.col", "p edge 3 x\n", "words.col:1: M must be a number, not 'x'"},
        {"type.col", "p graph 3 1\n", "type.col:1: expected 'p edge N M' or 'p col N M'"},
        // Fewer edge lines than the problem line declares: a file cut short, named at that line.
        {"cut.col", "c cut\np edge 3 3\ne 1 2\n", "cut.col:2: 3 edges declared, 1 found: the file is cut short"},
        {"cutcol.col", "p col 3 2\n", "cutcol.col:1: 2 edges declared, 0 found: the file is cut short"},
        {"twice.col", "p edge 2 0\np edge 2 0\n", "twice.col:2: a second 'p' line"},
        {"none.col", "c nothing\n", "none.col: no 'p edge N M' line"},
        {"far.col", "p edge 1 0\nc rediruv position 1 640 5\n", "far.col:2: x must be 0 ... 639"},
        {"early.col", "c rediruv position 1 6 5\np edge 1 0\n", "early.col:1: a position before the 'p' line"},
        // A name that says nothing, and first words of no format.
        {"edges.txt", "1 2\n2 3\n", "edges.txt: not a graph file of a format read here: " + kFormatsRead},
        {"graphs", "graphs { a }", "graphs: not a graph file of a format read here: " + kFormatsRead},
        {"open.txt", "/* graph { a }", "open.txt: not a graph file of a format read here: " + kFormatsRead},
        {"empty", "", "empty: not a graph file of a format read here: " + kFormatsRead},
        {"syntax.dot", "graph {\n a -- b;\n a -- ;\n}\n", "syntax.dot:3: syntax error near ';'"},
        {"empty.dot", "", "empty.dot: no graph in it"},
        {"nul.gv", std::string("graph { a }\0", 12), "nul.gv: a NUL byte, not DOT text"},
        {"loop.dot", "graph { a -- b -- a -- a }", "loop.dot: vertex 'a' has an edge to itself"},
        {"big.dot", dot31, "big.dot:1: a 31st vertex 'n31', more than the 30 a drawing holds"},
        {"cpp.dot", "# 5 \"x.dot\"\ngraph {\n a -- \n}\n", "cpp.dot:4: syntax error near '}'"},
        {"warning.dot", "graph {\n a -- 1b }",
         "warning.dot:2: syntax ambiguity - badly delimited number '1b' splits into two tokens"},
        {"after.dot", "graph { a -- b } garbage", "after.dot:1: text after the graph: 'garbage'"},
        {"second.gv", "graph { a }\n/* two */ digraph { b }", "second.gv:2: a second graph after the first"},
        {"far.dot", "graph { a [pos=\"1e308,5\"] }", "far.dot: vertex 'a' has pos '1e308,5', outside -1e9 ... 1e9"},
        {"pos.dot", "graph { a [pos=\"left\"] }", "pos.dot: vertex 'a' has pos 'left', not 'X,Y'"},
        {"nan.dot", "graph { a [pos=\"nan,5\"] }", "nan.dot: vertex 'a' has pos 'nan,5', not 'X,Y'"},
        // A colour line of ours holds a colour number as the writer writes it.
        {"colour.col", "p edge 2 0\nc rediruv colour 2 x #FFFFFF\n",
         "colour.col:2: vertex 2's colour must be a number, not 'x'"},
        {"colours.col", "p edge 2 0\nc rediruv colour 2\n", "colours.col:2: expected 'c rediruv colour V C #RRGGBB'"},
        {"early.dimacs", "c rediruv colour 1 1\np edge 1 0\n", "early.dimacs:1: a colour before the 'p' line"},
        {"long.gv", "graph {" + std::string(4 << 20, ' ') + "}",
         "long.gv: longer than 4 MiB, not a graph of 30 vertices"},
        {"cut.graphml", "<graphml><graph edgedefault='undirected'>\n<node id='a'>\n",
         "cut.graphml:3: unexpected end of data"},
        {"loop.graphml",
         "<graphml><graph edgedefault='undirected'><node id='a'/><edge source='a' target='a'/></graph></graphml>",
         "loop.graphml: vertex 1 has an edge to itself"},
        {"big.graphml", graphml31, "big.graphml: more than the 30 vertices a drawing holds"},
        {"x.graphml",
         "<graphml><key id='k' for='node' attr.name='x' attr.type='string'/><graph edgedefault='undirected'>"
         "<node id='a'><data key='k'>east</data></node></graph></graphml>",
         "x.graphml: vertex 1 has x 'east', not a number"},
        {"inf.graphml",
         "<graphml><key id='k' for='node' attr.name='y' attr.type='double'/><graph edgedefault='undirected'>"
         "<node id='a'><data key='k'>-inf</data></node></graph></graphml>",
         "inf.graphml: vertex 1 has y '-inf', not a number"},
        {"hyper.graphml",
         "<graphml><graph edgedefault='undirected'><node id='a'/><node id='b'/>\n<hyperedge><endpoint node='a'/>"
         "<endpoint node='b'/></hyperedge></graph></graphml>",
         "hyper.graphml:2: a hyperedge, not an edge of two vertices"},
        {"second.graphml",
         "<graphml><graph edgedefault='undirected'><node id='a'/></graph>\n<graph edgedefault='undirected'/>"
         "</graphml>",
         "second.graphml:2: a second graph after the first"},
        {"nested.graphml",
         "<graphml><graph edgedefault='undirected'><node id='a'>\n<graph edgedefault='undirected'>"
         "<node id='b'/></graph></node></graph></graphml>",
         "nested.graphml:2: a graph inside a node (nested graphs are not read)"},
        {"inner.graphml",
         "<graphml><graph edgedefault='undirected'><node id='a'/>\n<graph edgedefault='directed'>"
         "<node id='b'/></graph></graph></graphml>",
         "inner.graphml:2: a graph inside a graph (nested graphs are not read)"},
        {"bytes.graphml",
         "<graphml><graph edgedefault='undirected'><graph\xfe\xfe>\n<graph edgedefault='undirected'/></graph\xfe\xfe>"
         "</graph></graphml>",
         "bytes.graphml:2: a graph inside a graph\\xFE\\xFE (nested graphs are not read)"},
        {"nograph.graphml", "<graphml/>", "nograph.graphml: no graph in it"},
        {"prefixes.graphml", "<graphml" + prefixes(101) + "><graph edgedefault='undirected'/></graphml>",
         "prefixes.graphml:1: more than 100 namespace prefixes in force"},
        {"root.graphml", "<graphml><graph edgedefault='undirected'/></graphml>\n<graphml/>",
         "root.graphml:2: a second root element"},
        {"after.graphml", "<graphml><graph edgedefault='undirected'/></graphml> garbage",
         "after.graphml:1: expected <"},
        {"end.graphml",
         "<g:graphml xmlns:g='http://graphml.graphdrawing.org/xmlns'><g:graph edgedefault='undirected'>\n"
         "</g:graph x></g:graphml>",
         "end.graphml:2: expected >"},
        {"close.graphml", "<graphml/>\n</graphml>", "close.graphml:2: expected element name"},
        {"nul.graphml", std::string("<graphml/>\0", 11), "nul.graphml: a NUL byte, not XML text"},
        {"infinite.graphml",
         "<graphml><key id='k' for='node' attr.name='x' attr.type='double'/><graph edgedefault='undirected'>"
         "<node id='a'><data key='k'>1e400</data></node></graph></graphml>",
         "infinite.graphml: vertex 1 has x '1e400', outside -1e9 ... 1e9"},
        {"hex.graphml",
         "<graphml><key id='k' for='node' attr.name='x' attr.type='double'/><graph edgedefault='undirected'>"
         "<node id='a'><data key='k'>0x10</data></node></graph></graphml>",
         "hex.graphml: vertex 1 has x '0x10', not a number"},
        {"infinite.dot", "graph { a [pos=\"1e400,5\"] }",
         "infinite.dot: vertex 'a' has pos '1e400,5', outside -1e9 ... 1e9"},
        {"far.graphml",
         "<graphml><key id='k' for='node' attr.name='x' attr.type='double'/><graph edgedefault='undirected'>"
         "<node id='a'><data key='k'>1e308</data></node></graph></graphml>",
         "far.graphml: vertex 1 has x '1e308', outside -1e9 ... 1e9"},
        {"default.graphml", "<graphml><graph><node id='a'/></graph></graphml>",
         "default.graphml: not GraphML as read here: No such node (<xmlattr>/edgedefault)"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        // missing.col is the one file not written, so opening it must fail. The name is made a
        // std::string first because == on two char pointers compares addresses, not text.
        const std::string path = std::string(c.name) == "missing.col" ? (dir_ / c.name).string() : file(c.name, c.text);
        try {
            platform::read_graph_file(path);
            // Reached when the file is read without complaint, which is a failure here.
            ADD_FAILURE() << "read";
        } catch (const platform::GraphError& e) {
            // The whole message is compared, so more text after it or a second line would fail
            // too. Any other kind of exception is not caught here and fails the test.
            EXPECT_EQ(e.what(), dir_.string() + "/" + c.error);
        }
    }
}

// These are names alone: no file is made, so the answer cannot depend on what a file holds.
TEST(GraphFormats, AFileIsNamedByItsLastExtensionInAnyCaseAndTheHelpNamesEveryFormat) {
    using platform::GraphFormat;
    // The last extension of the last part of the path decides: g.txt.col is DIMACS and g.col.txt
    // is nothing known, and the directory in dir.graphml/g.Gv is passed over. A name such as .col,
    // with nothing before the dot, has no extension. No value does not mean that a file is
    // refused: .xml has none here, though thirty.xml above is read by its content.
    const std::pair<const char*, std::optional<GraphFormat>> cases[] = {
        {"g.col", GraphFormat::Dimacs},
        {"G.DIMACS", GraphFormat::Dimacs},
        {"g.txt.col", GraphFormat::Dimacs},
        {"g.dot", GraphFormat::Dot},
        {"dir.graphml/g.Gv", GraphFormat::Dot},
        {"g.GraphML", GraphFormat::Graphml},
        {"g.col.txt", std::nullopt},
        {"g.xml", std::nullopt},
        {"gcol", std::nullopt},
        {"g.", std::nullopt},
        {"dir/.col", std::nullopt},
        {"g.col/g", std::nullopt},
    };
    for (const auto& [name, format] : cases) EXPECT_EQ(platform::format_of_name(name), format) << name;
    // The text searched for runs on into the start of the --save line, so the --open line must end
    // right after its list of formats and be followed by --save.
    EXPECT_NE(platform::usage().find("  --open FILE        draw a graph file first (DIMACS .col, DOT .dot/.gv, "
                                     "GraphML)\n  --save FILE"),
              std::string::npos);
}

}  // namespace
