// SPDX-License-Identifier: MIT
// Vertex names: where each format keeps them, and every name written back in every format
// reading back byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphfiles/format.h"
#include "platform/graphfiles/graphfile.h"

namespace {

using platform::GraphFormat;
using Names = std::vector<std::string>;

// The longest name the reader accepts, kMaxNameBytes bytes. The table below reads it whole, and
// the last test adds to it to go past the limit.
const std::string kLongest(platform::kMaxNameBytes, 'x');

// One file and the names it should give. The second test also turns each row into a drawing and
// writes it back in the three formats, so a new row is checked in both directions.
struct Named {
    const char* what;
    GraphFormat format;
    std::string text;
    Names names;  // as read; none for a file without any
};

// Names stand in vertex order. In the DOT row with backslashes, the file's \" becomes a plain
// quote, but a pair of backslashes stays a pair, so "back" and "slash" are read with two between
// them. In the DIMACS row, vertex 2 has no name line and gets an empty name, because the list has
// one entry per vertex as soon as one vertex is named.
const Named kNamed[] = {
    {"DOT labels, ids where none or \\N",
     GraphFormat::Dot,
     "graph { alg [label=\"Algebra\"]; geo; cal [label=\"\\N\"]; alg -- geo -- cal }",
     {"Algebra", "geo", "cal"}},
    {"DOT ids that number the vertices are none", GraphFormat::Dot, "graph { 1 -- 2 -- 3 }", {}},
    {"DOT ids in another order are names", GraphFormat::Dot, "graph { 2 -- 1 }", {"2", "1"}},
    {"DOT quotes, backslashes, a newline",
     GraphFormat::Dot,
     "graph { a [label=\"say \\\"hi\\\"\"]; b [label=\"back\\\\slash \\\\\"]; c [label=\"two\nlines\"] }",
     {"say \"hi\"", "back\\\\slash \\\\", "two\nlines"}},
    {"DOT non-ASCII and the longest name",
     GraphFormat::Dot,
     "graph { \"España\" -- \"" + kLongest + "\" }",
     {"España", kLongest}},
    {"GraphML label data, name data, else the id",
     GraphFormat::Graphml,
     "<graphml><key id='l' for='node' attr.name='label' attr.type='string'/>"
     "<key id='m' for='node' attr.name='name' attr.type='string'/>"
     "<graph edgedefault='undirected'><node id='fr'><data key='l'>France</data><data key='m'>x</data></node>"
     "<node id='es'><data key='m'>Espa&#241;a &amp; &quot;co&quot;</data></node><node id='pt'/>"
     "<edge source='fr' target='es'/><edge source='es' target='de'/></graph></graphml>",
     {"France", "España & \"co\"", "pt", "de"}},
    {"GraphML ids as the writer numbers them are none",
     GraphFormat::Graphml,
     "<graphml><graph edgedefault='undirected'><node id='n0'/><node id='n1'/><edge source='n0' target='n1'/>"
     "</graph></graphml>",
     {}},
    {"GraphML ids with references",
     GraphFormat::Graphml,
     "<graphml><graph edgedefault='undirected'><node id='caf&#xE9;'/><node id='&lt;b&gt;'/></graph></graphml>",
     {"café", "<b>"}},
    {"DIMACS comment lines, escaped",
     GraphFormat::Dimacs,
     "p edge 3 1\ne 1 2\nc rediruv name 1 Costa Rica\nc rediruv name 3 \\x20a\\\\b\\x09c\\x0A \\x20\n",
     {"Costa Rica", "", " a\\b\tc\n  "}},
};

// A name as GraphML's reader hands it over: its XML parser gathers blanks, as it does in every
// value of the file.
std::string blanks_gathered(const std::string& name) {
    // Blanks at the start are dropped because out is still empty, and a run becomes one space
    // because the last byte kept is already a space. A name of space, a, backslash, b, tab, c,
    // newline, space, space comes out as a, backslash, b, space, c.
    std::string out;
    for (char c : name) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (!blank) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    // A run leaves at most one space behind, so taking off one byte is enough.
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// "named" stands in for a file name, and error messages begin with it.
Names read_names(const std::string& text, GraphFormat format) {
    return platform::read_graph(text, "named", format).names;
}

TEST(Names, EachFormatKeepsItsVerticesNames) {
    for (const Named& f : kNamed) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(read_names(f.text, f.format), f.names);
    }
}

TEST(Names, EveryNameReadsBackFromEveryFormat) {
    for (const Named& f : kNamed) {
        const platform::Graph graph = platform::read_graph(f.text, "named", f.format);
        platform::SavedDrawing drawing;
        // The positions are made up, since a drawing needs a place for each vertex: vertex 0 at
        // 100,100 and vertex 2 at 140,120.
        for (int v = 0; v < graph.n; ++v) drawing.vertices.push_back({100 + 20 * v, 100 + 10 * v, -1});
        drawing.edges = graph.edges;
        // For the rows without names this list is empty, and the written file must read back as
        // having none.
        drawing.names = graph.names;
        for (GraphFormat out : {GraphFormat::Dimacs, GraphFormat::Dot, GraphFormat::Graphml}) {
            SCOPED_TRACE(std::string(f.what) + " written as format " + std::to_string(static_cast<int>(out)));
            const std::string text = platform::graph_file_text(drawing, out);
            // GraphML is the one format allowed to change a name here, and just in its blanks;
            // DIMACS and DOT must return the exact bytes.
            Names expected = f.names;
            if (out == GraphFormat::Graphml)
                for (std::string& name : expected) name = blanks_gathered(name);
            EXPECT_EQ(read_names(text, out), expected) << text;
        }
    }
}

TEST(Names, ADrawingWithoutNamesIsWrittenAsBefore) {
    platform::SavedDrawing drawing;
    drawing.vertices = {{100, 100, -1}, {200, 150, 2}};
    drawing.edges = {{0, 1}};
    // Copied before the names are set, so that the two drawings differ in nothing else. A list of
    // empty names must give the same bytes as no list.
    const platform::SavedDrawing unnamed = drawing;
    drawing.names = {"", ""};
    for (GraphFormat out : {GraphFormat::Dimacs, GraphFormat::Dot, GraphFormat::Graphml}) {
        const std::string text = platform::graph_file_text(drawing, out);
        EXPECT_EQ(text, platform::graph_file_text(unnamed, out));
    }
}

// A control byte and a byte of no UTF-8 character: kept by DIMACS and DOT, which hold any byte,
// and each a replacement character in GraphML, which XML cannot hold them in.
TEST(Names, WhatXmlCannotHoldIsAReplacementCharacterInGraphml) {
    platform::SavedDrawing drawing;
    drawing.vertices = {{100, 100, -1}, {200, 150, -1}};
    // The first literal is split because a hex escape takes as many hex digits as follow, and the
    // b would join \x01. In the second name \xC3\xA9 is a whole character and must survive, while
    // the lone \xC3 at the end is replaced.
    drawing.names = {
        "a\x01"
        "b\xE9",
        "\xC3\xA9t\xC3"};
    // U+FFFD in UTF-8, three bytes for each byte that is replaced.
    const std::string kReplacement = "\xEF\xBF\xBD";
    EXPECT_EQ(read_names(platform::graph_file_text(drawing, GraphFormat::Graphml), GraphFormat::Graphml),
              (Names{"a" + kReplacement + "b" + kReplacement, "\xC3\xA9t" + kReplacement}));
    for (GraphFormat out : {GraphFormat::Dimacs, GraphFormat::Dot})
        EXPECT_EQ(read_names(platform::graph_file_text(drawing, out), out), drawing.names);
}

TEST(Names, ABadNameIsRefusedInOneLine) {
    // The limit counts bytes, not characters: the GraphML id adds one accented letter, which is
    // two bytes. The message shows just the start of a long name.
    const struct {
        GraphFormat format;
        std::string text, message;
    } kBad[] = {
        {GraphFormat::Dot, "graph { a [label=\"" + kLongest + "y\"] }",
         "named: vertex 1 has the name 'xxxxxxxxxxxxxxxxxxxxxxxx...', longer than 256 bytes"},
        {GraphFormat::Graphml,
         "<graphml><graph edgedefault='undirected'><node id='" + kLongest + "\u00e9'/></graph></graphml>",
         "named: vertex 1 has the name 'xxxxxxxxxxxxxxxxxxxxxxxx...', longer than 256 bytes"},
        {GraphFormat::Dimacs, "p edge 2 0\nc rediruv name 2 a\\qb\n",
         "named:2: a name with '\\' not followed by '\\' or 'xNN'"},
        {GraphFormat::Dimacs, "p edge 2 0\nc rediruv name 2 a\\x4\n",
         "named:2: a name with '\\' not followed by '\\' or 'xNN'"},
        {GraphFormat::Dimacs, "c rediruv name 1 a\np edge 2 0\n", "named:1: a name before the 'p' line"},
        {GraphFormat::Dimacs, "p edge 2 0\nc rediruv name 3 a\n", "named:2: vertex 3 is not one of 1 ... 2"},
        {GraphFormat::Dimacs, "p edge 2 0\nc rediruv name 2\n", "named:2: expected 'c rediruv name V TEXT'"},
    };
    for (const auto& bad : kBad) {
        // Cut to 40 bytes, so that a failure does not print a whole over-long name.
        SCOPED_TRACE(bad.text.substr(0, 40));
        try {
            platform::read_graph(bad.text, "named", bad.format);
            // Reached when the read succeeds. It records a failure without throwing, so the catch
            // below does not see it.
            ADD_FAILURE() << "read";
        } catch (const platform::GraphError& e) {
            EXPECT_EQ(std::string(e.what()), bad.message);
        }
    }
}

}  // namespace
