// SPDX-License-Identifier: MIT
// GraphML graph files through Boost.Graph: its reader hands each vertex, edge and value to a
// graph of ours, its writer takes the drawing as an adjacency list.
#include "platform/harness/graphml.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/graphml.hpp>
#include <boost/property_map/dynamic_property_map.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/harness/printable.h"

namespace platform {

namespace {

// The reader's view of our graph: vertices numbered in the order the file gives them.
class Reading : public boost::mutate_graph {
public:
    // The name is kept by reference, so the string passed in must outlive this object; read_as
    // holds both for the whole read.
    Reading(const std::string& name, bool directed) : name_(name), directed_(directed) {}

    bool is_directed() const override { return directed_; }

    boost::any do_add_vertex() override {
        // Tested before the count grows, so a file with exactly kMaxGraphVertices vertices is read
        // and one more throws.
        if (graph_.n == kMaxGraphVertices)
            throw GraphError(name_ + ": more than the " + std::to_string(kMaxGraphVertices) +
                             " vertices a drawing holds");
        // Both vectors grow with graph_.n, so a vertex number handed out here is a valid index
        // into either; an entry stays empty until its value is read.
        xs_.emplace_back();
        ys_.emplace_back();
        // Boost hands this value back as the vertex; do_add_edge and set_vertex_property unpack it
        // with any_cast<int>, which throws on a different type.
        return graph_.n++;
    }

    std::pair<boost::any, bool> do_add_edge(boost::any source, boost::any target) override {
        const int u = boost::any_cast<int>(source), v = boost::any_cast<int>(target);
        if (!add_edge(&graph_, u, v))
            throw GraphError(name_ + ": vertex " + std::to_string(u + 1) + " has an edge to itself");
        // The number serves only as Boost's handle for the edge, since edge values are ignored.
        return {edges_++, true};
    }

    void set_graph_property(const std::string&, const std::string&, const std::string&) override {}
    void set_edge_property(const std::string&, boost::any, const std::string&, const std::string&) override {}

    void set_vertex_property(const std::string& key, boost::any vertex, const std::string& value,
                             const std::string&) override {
        // Values under other keys are skipped, also the colour and fillcolor that graphml_text
        // writes.
        if (key != "x" && key != "y") return;
        const int v = boost::any_cast<int>(vertex);
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;  // pretty-printed XML
        // The whole value must be used up: 12.5 followed by a newline passes, 12px does not; inf,
        // nan and an overflowing 1e999 fail as not finite.
        if (value.empty() || *end != '\0' || !std::isfinite(number))
            throw GraphError(name_ + ": vertex " + std::to_string(v + 1) + " has " + key + " '" + shown(value) +
                             "', not a number");
        (key == "x" ? xs_ : ys_)[v] = number;
    }

    // Positions are all or nothing: one vertex lacking x or y leaves the list empty. The graph is
    // moved out, so this is called once, after reading.
    Graph finish() {
        bool all_placed = true;
        for (int v = 0; v < graph_.n; ++v) all_placed = all_placed && xs_[v] && ys_[v];
        if (all_placed)
            for (int v = 0; v < graph_.n; ++v) graph_.positions.push_back({*xs_[v], *ys_[v]});
        return std::move(graph_);
    }

private:
    const std::string& name_;
    bool directed_;
    Graph graph_;
    int edges_ = 0;
    std::vector<std::optional<double>> xs_, ys_;
};

// Each call starts a new stream and an empty Reading, so a second attempt keeps nothing of a first
// that stopped partway. The 0 picks the file's first graph.
Graph read_as(const std::string& text, const std::string& name, bool directed) {
    std::istringstream in(text);
    Reading reading(name, directed);
    boost::read_graphml(in, reading, 0);
    return reading.finish();
}

}  // namespace

Graph read_graphml(const std::string& text, const std::string& name) {
    try {
        try {
            return read_as(text, name, false);
        } catch (const boost::directed_graph_error&) {
            // An exception from this second read leaves the inner try and reaches the outer
            // handlers, so it is reported like one from the first.
            Graph graph = read_as(text, name, true);
            std::fprintf(stderr, "rediruv: %s: a directed graph, read as undirected\n", name.c_str());
            return graph;
        }
    } catch (const GraphError&) {
        // Already worded for the user with the file's name, so it goes on ahead of the general
        // handler.
        throw;
    } catch (const boost::property_tree::xml_parser_error& e) {
        throw GraphError(name + ":" + std::to_string(e.line()) + ": " + shown(e.message(), 120));
    } catch (const boost::property_tree::ptree_bad_path& e) {
        // What Boost needs and the file lacks: the graph's edgedefault, an edge's source.
        throw GraphError(name + ": not GraphML as read here: " + shown(e.what(), 120));
    } catch (const std::exception& e) {
        throw GraphError(name + ": not GraphML as read here: " + shown(e.what(), 120));
    }
}

std::string graphml_text(const SavedDrawing& drawing) {
    using Drawing = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
    const size_t n = drawing.vertices.size();
    Drawing g(n);
    // vecS numbers the vertices from 0 to n - 1, so the ends must be below n, the size of the
    // vectors that follow.
    for (auto [u, v] : drawing.edges) boost::add_edge(u, v, g);
    std::vector<int> xs(n), ys(n), colours(n);
    std::vector<std::string> fills(n);
    bool coloured = false;
    for (size_t i = 0; i < n; ++i) {
        const SavedVertex& v = drawing.vertices[i];
        xs[i] = v.x;
        ys[i] = v.y;
        colours[i] = v.colour;
        // One coloured vertex is enough to write both colour keys for the whole graph; an
        // uncoloured vertex then keeps its negative number and an empty fill.
        if (v.colour >= 0) fills[i] = palette_hex(v.colour), coloured = true;
    }
    const auto index = get(boost::vertex_index, g);
    boost::dynamic_properties dp;
    // The maps hold iterators into the vectors, which must not be resized before write_graphml is
    // done.
    dp.property("x", boost::make_iterator_property_map(xs.begin(), index));
    dp.property("y", boost::make_iterator_property_map(ys.begin(), index));
    if (coloured) {
        dp.property("colour", boost::make_iterator_property_map(colours.begin(), index));
        dp.property("fillcolor", boost::make_iterator_property_map(fills.begin(), index));
    }
    int left_out = drawing.left_out;
    // The key type Drawing* makes this a value of the graph itself; the map needs a variable it
    // can refer to, hence the copy.
    dp.property("left_out", boost::ref_property_map<Drawing*, int>(left_out));
    std::ostringstream out;
    boost::write_graphml(out, g, index, dp, true);
    return out.str();
}

}  // namespace platform
