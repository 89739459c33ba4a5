// SPDX-License-Identifier: MIT
// GraphML read through Boost.Graph's reader, from its compiled library: it hands each vertex,
// edge and value to a graph of ours.
#include "platform/graphfiles/graphml_read.h"

#include <boost/graph/graphml.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/base/printable.h"
#include "platform/graphfiles/graphml_scan.h"

namespace platform {

namespace {

// A double as XML Schema writes one: blanks around it, a decimal number with an exponent, INF,
// -INF or NaN; no hexadecimal, no "inf". Too large a number is infinite.
std::optional<double> schema_double(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\n\r");
    if (begin == std::string::npos) return std::nullopt;
    const std::string word = text.substr(begin, text.find_last_not_of(" \t\n\r") + 1 - begin);
    const bool sign = word[0] == '+' || word[0] == '-';
    // The sign is set aside so that "INF" and the digits are matched once for both signs; strtod
    // later gets the whole word, sign included.
    const std::string_view body = std::string_view(word).substr(sign ? 1 : 0);
    if (body == "INF") return word[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    if (word == "NaN") return std::nan("");
    auto digits = [&](size_t at) { return std::min(body.find_first_not_of("0123456789", at), body.size()) - at; };
    const size_t whole = digits(0);
    size_t at = whole, fraction = 0;
    if (at < body.size() && body[at] == '.') {
        fraction = digits(at + 1);
        at += 1 + fraction;
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." alone does not.
    if (whole + fraction == 0) return std::nullopt;
    if (at < body.size() && (body[at] == 'e' || body[at] == 'E')) {
        // For "-1.5e+3" the body is "1.5e+3": the 'e' is at 3, the exponent's digits start at 5,
        // and at ends at 6, the body's size, so the word is accepted.
        const size_t sign_at = at + 1 < body.size() && (body[at + 1] == '+' || body[at + 1] == '-') ? at + 2 : at + 1;
        const size_t exponent = digits(sign_at);
        if (exponent == 0) return std::nullopt;
        at = sign_at + exponent;
    }
    if (at != body.size()) return std::nullopt;
    return std::strtod(word.c_str(), nullptr);
}

// The reader's view of our graph: vertices numbered in the order the file gives them. The scan
// has made every edge undirected.
class Reading : public boost::mutate_graph {
public:
    explicit Reading(const std::string& name) : name_(name) {}

    bool is_directed() const override { return false; }

    // The number returned is the vertex's index, as an int inside the any; do_add_edge and
    // set_vertex_property get it back and must cast to that same type.
    boost::any do_add_vertex() override {
        if (graph_.n == kMaxGraphVertices)
            throw GraphError(name_ + ": more than the " + std::to_string(kMaxGraphVertices) +
                             " vertices a drawing holds");
        // These four lists grow in step with graph_.n, so a vertex number indexes each of them. An
        // entry stays empty until the file gives a value, which tells a missing x from an x of 0.
        xs_.emplace_back();
        ys_.emplace_back();
        labels_.emplace_back();
        names_.emplace_back();
        return graph_.n++;
    }

    std::pair<boost::any, bool> do_add_edge(boost::any source, boost::any target) override {
        const int u = boost::any_cast<int>(source), v = boost::any_cast<int>(target);
        if (!add_edge(&graph_, u, v))
            throw GraphError(name_ + ": vertex " + std::to_string(u + 1) + " has an edge to itself");
        // A repeated edge gets a number here too, though add_edge keeps it once; the number serves
        // only as the reader's handle.
        return {edges_++, true};
    }

    void set_graph_property(const std::string&, const std::string&, const std::string&) override {}
    void set_edge_property(const std::string&, boost::any, const std::string&, const std::string&) override {}

    void set_vertex_property(const std::string& key, boost::any vertex, const std::string& value,
                             const std::string&) override {
        const int v = boost::any_cast<int>(vertex);
        if (key == "label" || key == "name") {
            (key == "label" ? labels_ : names_)[v] = value;
            return;
        }
        if (key == "colour") return colour_vertex(&graph_, v, value, name_, ColourOf::MaybeAnothers);
        if (key != "x" && key != "y") return;
        const std::optional<double> number = schema_double(value);
        if (!number || std::isnan(*number))
            throw GraphError(name_ + ": vertex " + std::to_string(v + 1) + " has " + key + " '" + shown(value) +
                             "', not a number");
        // Infinity ends here too, whether written as INF or reached by a number too large, such as
        // 1e999.
        if (!(std::abs(*number) <= kMaxCoordinate))
            throw GraphError(name_ + ": vertex " + std::to_string(v + 1) + " has " + key + " '" + shown(value) +
                             "', outside -1e9 ... 1e9");
        (key == "x" ? xs_ : ys_)[v] = *number;
    }

    // Each vertex's name: its label, else its name (as our writer calls it), else its id.
    Graph finish(const std::vector<std::string>& ids) {
        for (int v = 0; v < graph_.n; ++v) {
            // A label that is present but empty still counts as given: the vertex then has no
            // name, and neither its name key nor its id is tried.
            const std::optional<std::string>& given = labels_[v] ? labels_[v] : names_[v];
            if (given) name_vertex(&graph_, v, *given, name_);
            else if (static_cast<size_t>(v) < ids.size()) name_vertex(&graph_, v, ids[v], name_);
        }
        // Positions are one per vertex or none, so a single vertex lacking x or y drops them all.
        bool all_placed = true;
        for (int v = 0; v < graph_.n; ++v) all_placed = all_placed && xs_[v] && ys_[v];
        if (all_placed)
            for (int v = 0; v < graph_.n; ++v) graph_.positions.push_back({*xs_[v], *ys_[v]});
        // Moves the graph out of the member, so finish is called once, after the last callback.
        return std::move(graph_);
    }

private:
    // A reference, so the string given to the constructor must outlive the Reading.
    const std::string& name_;
    Graph graph_;
    int edges_ = 0;
    std::vector<std::optional<double>> xs_, ys_;
    std::vector<std::optional<std::string>> labels_, names_;
};

}  // namespace

// Looks at the very first byte, so blanks must be gone by then, as format_of_text sees to.
bool starts_as_graphml(std::string_view start) { return start.starts_with('<'); }

Graph read_graphml(const std::string& text, const std::string& name) {
    GraphmlScan scan = scan_graphml(text, name);
    try {
        // Only the text is moved out of the scan; its ids and directed are still needed below.
        std::istringstream in(std::move(scan.text));
        Reading reading(name);
        // The 0 picks the first graph of the file.
        boost::read_graphml(in, reading, 0);
        Graph graph = reading.finish(scan.ids);
        // Reading always answers that it is undirected, so whether the file had directions is
        // known from the scan alone.
        graph.directed = scan.directed;
        return graph;
    } catch (const GraphError&) {
        // GraphError is itself a std::exception: without this handler the last one would catch it
        // and wrap its finished message in a second one.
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

}  // namespace platform
