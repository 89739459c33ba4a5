// SPDX-License-Identifier: MIT
// The GraphML pre-scan: tags, comments, CDATA, processing instructions and the document type
// skipped as Boost's XML parser (rapidxml) skips them, each element counted and its nesting
// followed, and the few names and values the reader acts on looked at.
#include "platform/graphfiles/graphml_scan.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/printable.h"
#include "platform/graphfiles/graphfile.h"

namespace platform {

namespace {

// The XML reader recurses once per level, and so do the tree it builds and Boost's walk of it.
constexpr size_t kMaxDepth = 100;
// A graph of 30 vertices and 435 edges drawn by yEd has about 5,000 elements; each element and
// attribute is a node of the reader's tree, some hundreds of bytes.
constexpr long kMaxElements = 50000;
constexpr long kMaxAttributes = 100000;
// Boost's reader visits every key with a default for every edge it adds; 435 edges join 30
// vertices, and a multigraph's repeats are a few more.
constexpr long kMaxKeys = 200;
constexpr long kMaxEdges = 5000;
constexpr size_t kMaxNameBytes = 1024;
// Each prefixed name is looked up among the bindings in force; a real file binds a handful.
constexpr size_t kMaxBindings = 100;
// Boost's reader looks each key with a default up by its id in three maps for every edge it
// adds: the ids of real files' keys are a few bytes each.
constexpr size_t kMaxKeyIdBytes = 16384;

constexpr std::string_view kGraphmlNamespace = "http://graphml.graphdrawing.org/xmlns";

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool name_char(char c) { return c != '\0' && c != '/' && c != '>' && c != '?' && !blank(c); }
bool attribute_name_char(char c) { return name_char(c) && c != '<' && c != '=' && c != '!'; }

// A digit of a character reference as the reader takes it: its table holds the hex digits for
// decimal references too.
int reference_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A character as UTF-8, as the reader writes a reference past ASCII.
void utf8(unsigned long code, std::string* out) {
    auto byte = [&](unsigned long b) { *out += static_cast<char>(b); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | code >> 6), byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | code >> 12), byte(0x80 | (code >> 6 & 0x3F)), byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | code >> 18), byte(0x80 | (code >> 12 & 0x3F)), byte(0x80 | (code >> 6 & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

// An attribute's value with the references the reader expands (&lt; &gt; &amp; &apos; &quot;
// and &#N; &#xN; of any length, wrapping as its unsigned long does, a character past ASCII in
// UTF-8), for the few values looked at.
std::string expanded(std::string_view raw) {
    constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}};
    std::string value;
    for (size_t i = 0; i < raw.size(); ++i) {
        const std::string_view rest = raw.substr(i);
        const auto named = std::find_if(std::begin(kNamed), std::end(kNamed),
                                        [&](const auto& entity) { return rest.starts_with(entity.first); });
        if (named != std::end(kNamed)) {
            value += named->second;
            i += named->first.size() - 1;
            continue;
        }
        if (!rest.starts_with("&#")) {
            value += raw[i];
            continue;
        }
        const bool hex = rest.starts_with("&#x");
        size_t end = hex ? 3 : 2;
        unsigned long code = 0;
        for (; end < rest.size() && reference_digit(rest[end]) >= 0; ++end)
            code = code * (hex ? 16 : 10) + static_cast<unsigned long>(reference_digit(rest[end]));
        // Without its ';', or past Unicode, the reader refuses the file.
        if (end == rest.size() || rest[end] != ';' || code > 0x10FFFF) {
            value += raw[i];
            continue;
        }
        utf8(code, &value);
        i += end;
    }
    return value;
}

struct Attribute {
    std::string_view name;
    size_t value_at = 0, value_size = 0;  // the raw value's place in the text
};

struct Open {
    std::string name;       // GraphML's own without the prefix
    size_t bindings = 0;    // prefix bindings in force once it opened
    bool directed = false;  // the edges' default of the graph it is or lies in
};

class Scan {
public:
    Scan(std::string_view text, const std::string& name) : text_(text), name_(name) {}

    GraphmlScan run() {
        if (text_.find('\0') != std::string_view::npos) throw GraphError(name_ + ": a NUL byte, not XML text");
        while (at_ < text_.size()) {
            if (text_[at_] != '<') {
                const size_t next = std::min(text_.find('<', at_), text_.size());
                if (stack_.empty() &&
                    std::any_of(text_.begin() + at_, text_.begin() + next, [](char c) { return !blank(c); }))
                    return cut(text_.find_first_not_of(" \t\n\r", at_));
                at_ = next;
                continue;
            }
            const std::string_view rest = text_.substr(at_);
            if (rest.starts_with("<?")) {
                if (!skip_past(2, "?>")) return cut(text_.size());
            } else if (rest.starts_with("<!--")) {
                if (!skip_past(4, "-->")) return cut(text_.size());
            } else if (rest.starts_with("<![CDATA[")) {
                if (!skip_past(9, "]]>")) return cut(text_.size());
            } else if (rest.starts_with("<!DOCTYPE") && rest.size() > 9 && blank(rest[9])) {
                if (!doctype()) return cut(text_.size());
            } else if (rest.starts_with("<!")) {
                if (!skip_past(2, ">")) return cut(text_.size());
            } else if (rest.starts_with("</")) {
                if (const std::optional<size_t> fault = end_tag()) return cut(*fault);
            } else if (const std::optional<size_t> fault = start_tag()) {
                return cut(*fault);
            }
        }
        if (graphs_ == 0) throw GraphError(name_ + ": no graph in it");
        out_.append(text_.substr(copied_));
        return result();
    }

private:
    // The text up to and with the byte at fault, where the reader stops with its own message.
    GraphmlScan cut(size_t fault) {
        out_.append(text_.substr(copied_, std::min(fault + 1, text_.size()) - copied_));
        return result();
    }

    GraphmlScan result() {
        std::vector<std::string> ids = std::move(node_ids_);
        for (std::string& id : edge_ends_) add_id(&ids, std::move(id));
        return {std::move(out_), directed_, std::move(ids)};
    }

    static void add_id(std::vector<std::string>* ids, std::string id) {
        if (ids->size() <= static_cast<size_t>(kMaxGraphVertices) &&
            std::find(ids->begin(), ids->end(), id) == ids->end())
            ids->push_back(std::move(id));
    }

    void replace(size_t from, size_t size, std::string_view with) {
        out_.append(text_.substr(copied_, from - copied_));
        out_.append(with);
        copied_ = from + size;
    }

    // Past the first end after the opening's own size bytes.
    bool skip_past(size_t opening, std::string_view end) {
        const size_t found = text_.find(end, at_ + opening);
        if (found == std::string_view::npos) return false;
        at_ = found + end.size();
        return true;
    }

    // <!DOCTYPE …> with its [ … ] nested, quotes not looked at, as the reader skips it.
    bool doctype() {
        size_t i = at_ + 10;
        while (i < text_.size() && text_[i] != '>') {
            if (text_[i++] != '[') continue;
            for (int depth = 1; depth > 0; ++i) {
                if (i == text_.size()) return false;
                if (text_[i] == '[') ++depth;
                if (text_[i] == ']') --depth;
            }
        }
        if (i == text_.size()) return false;
        at_ = i + 1;
        return true;
    }

    // An end tag, or where it stops being one (outside every element, at once).
    std::optional<size_t> end_tag() {
        if (stack_.empty()) return at_ + 1;
        size_t i = at_ + 2;
        const size_t name_at = i;
        while (i < text_.size() && name_char(text_[i])) ++i;
        const std::string_view tag = text_.substr(name_at, i - name_at);
        while (i < text_.size() && blank(text_[i])) ++i;
        if (i == text_.size() || text_[i] != '>') return i;
        const size_t colon = tag.find(':');
        if (colon != std::string_view::npos && ours(tag.substr(0, colon))) replace(name_at, colon + 1, "");
        close();
        at_ = i + 1;
        return std::nullopt;
    }

    // A start tag, or where it stops being one.
    std::optional<size_t> start_tag() {
        size_t i = at_ + 1;
        const size_t name_at = i;
        while (i < text_.size() && name_char(text_[i])) ++i;
        if (i == name_at) return i;
        const std::string_view tag = text_.substr(name_at, i - name_at);
        if (tag.size() > kMaxNameBytes) fail(name_at, "a name longer than " + std::to_string(kMaxNameBytes) + " bytes");
        while (i < text_.size() && blank(text_[i])) ++i;
        attributes_.clear();
        while (i < text_.size() && attribute_name_char(text_[i])) {
            Attribute attribute;
            const size_t at = i;
            while (i < text_.size() && attribute_name_char(text_[i])) ++i;
            attribute.name = text_.substr(at, i - at);
            if (attribute.name.size() > kMaxNameBytes)
                fail(at, "a name longer than " + std::to_string(kMaxNameBytes) + " bytes");
            if (++attribute_count_ > kMaxAttributes)
                fail(at, "more than " + std::to_string(kMaxAttributes) + " attributes");
            while (i < text_.size() && blank(text_[i])) ++i;
            if (i == text_.size() || text_[i] != '=') return i;
            ++i;
            while (i < text_.size() && blank(text_[i])) ++i;
            if (i == text_.size() || (text_[i] != '"' && text_[i] != '\'')) return i;
            const size_t end = text_.find(text_[i], i + 1);
            if (end == std::string_view::npos) return text_.size();
            attribute.value_at = i + 1;
            attribute.value_size = end - i - 1;
            attributes_.push_back(attribute);
            i = end + 1;
            while (i < text_.size() && blank(text_[i])) ++i;
        }
        bool empty = false;
        if (i < text_.size() && text_[i] == '/') {
            empty = true;
            ++i;
        }
        if (i == text_.size() || text_[i] != '>') return i;
        at_ = i + 1;
        element(tag, name_at, empty);
        return std::nullopt;
    }

    // The element just read: bindings, bounds, what the reader makes of it, and its rewriting.
    void element(std::string_view tag, size_t name_at, bool empty) {
        if (stack_.empty() && root_closed_) fail(name_at, "a second root element");
        if (++elements_ > kMaxElements) fail(name_at, "more than " + std::to_string(kMaxElements) + " elements");
        if (stack_.size() + 1 > kMaxDepth) fail(name_at, "elements nested deeper than " + std::to_string(kMaxDepth));
        const size_t bindings_before = bindings_.size();
        for (const Attribute& a : attributes_)
            if (a.name.starts_with("xmlns:")) {
                if (bindings_.size() == kMaxBindings)
                    fail(name_at, "more than " + std::to_string(kMaxBindings) + " namespace prefixes in force");
                bindings_.push_back({std::string(a.name.substr(6)), expanded(value(a)) == kGraphmlNamespace});
            }
        std::string local(tag);
        const size_t colon = tag.find(':');
        if (colon != std::string_view::npos && ours(tag.substr(0, colon))) {
            local = tag.substr(colon + 1);
            replace(name_at, colon + 1, "");
        }
        const std::string parent = stack_.empty() ? "" : stack_.back().name;
        bool directed = stack_.empty() ? false : stack_.back().directed;
        if (local == "hyperedge") fail(name_at, "a hyperedge, not an edge of two vertices");
        if (local == "graph") {
            if (parent == "graphml" && ++graphs_ > 1) fail(name_at, "a second graph after the first");
            if (!parent.empty() && parent != "graphml")
                fail(name_at, "a graph inside a " + shown(parent) + " (nested graphs are not read)");
            if (const Attribute* a = find("edgedefault")) {
                directed = expanded(value(*a)) == "directed";
                if (directed) replace(a->value_at, a->value_size, "undirected");
            }
        }
        if (local == "key" && parent == "graphml") {
            if (++keys_ > kMaxKeys) fail(name_at, "more than " + std::to_string(kMaxKeys) + " keys");
            if (const Attribute* a = find("id"); a && (key_id_bytes_ += a->value_size) > kMaxKeyIdBytes)
                fail(name_at, "keys with ids of more than " + std::to_string(kMaxKeyIdBytes) + " bytes together");
        }
        if (local == "node" && parent == "graph")
            if (const Attribute* a = find("id")) add_id(&node_ids_, expanded(value(*a)));
        if (local == "edge" && parent == "graph")
            for (const char* end : {"source", "target"})
                if (const Attribute* a = find(end)) add_id(&edge_ends_, expanded(value(*a)));
        if (local == "edge") {
            if (++edges_ > kMaxEdges) fail(name_at, "more than " + std::to_string(kMaxEdges) + " edges");
            const Attribute* a = find("directed");
            const std::string own = a ? expanded(value(*a)) : "";
            if (own.empty() ? directed : own == "true") directed_ = true;
            if (a && own == "true") replace(a->value_at, a->value_size, "false");
        }
        stack_.push_back({local, bindings_before, directed});
        if (empty) close();
    }

    void close() {
        bindings_.resize(stack_.back().bindings);
        stack_.pop_back();
        if (stack_.empty()) root_closed_ = true;
    }

    // Whether prefix names GraphML's namespace where the scan stands.
    bool ours(std::string_view prefix) const {
        for (auto b = bindings_.rbegin(); b != bindings_.rend(); ++b)
            if (b->first == prefix) return b->second;
        return false;
    }

    const Attribute* find(std::string_view attribute) const {
        for (const Attribute& a : attributes_)
            if (a.name == attribute) return &a;
        return nullptr;
    }

    std::string_view value(const Attribute& a) const { return text_.substr(a.value_at, a.value_size); }

    [[noreturn]] void fail(size_t at, const std::string& what) const {
        const long line = std::count(text_.begin(), text_.begin() + static_cast<long>(at), '\n') + 1;
        throw GraphError(name_ + ":" + std::to_string(line) + ": " + what);
    }

    std::string_view text_;
    const std::string& name_;
    std::string out_;
    size_t at_ = 0, copied_ = 0;
    std::vector<Open> stack_;
    std::vector<std::pair<std::string, bool>> bindings_;  // prefix, bound to GraphML's namespace
    std::vector<Attribute> attributes_;                   // of the tag just read
    std::vector<std::string> node_ids_, edge_ends_;       // distinct, the first few of each
    long elements_ = 0, attribute_count_ = 0, keys_ = 0, edges_ = 0;
    size_t key_id_bytes_ = 0;
    int graphs_ = 0;
    bool root_closed_ = false;
    bool directed_ = false;
};

}  // namespace

GraphmlScan scan_graphml(std::string_view text, const std::string& name) { return Scan(text, name).run(); }

}  // namespace platform
