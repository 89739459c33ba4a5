// SPDX-License-Identifier: MIT
// libFuzzer target: the DOT scan's tokens against cgraph's own lexer, token by token, so that
// no text the scan bounds reaches cgraph cut into other words than the scan counted.
#include <graphviz/cgraph.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/base/printable.h"
#include "platform/graphfiles/dot_scan.h"

// cgraph's lexer, which libcgraph exports though its header does not declare it.
union LexerValue {
    int i;
    char* str;
    void* node;
};
extern "C" {
void aglexinit(Agdisc_t* disc, void* ifile);
int aaglex();
int aaglex_destroy();
extern LexerValue aaglval;
}

namespace {

using platform::DotKind;

struct Input {
    const char* data;
    size_t size, at;
};

// What cgraph's memory reader does: a line at a time.
int read_line(void* channel, char* buffer, int size) {
    Input* in = static_cast<Input*>(channel);
    int n = 0;
    while (n < size && in->at < in->size) {
        const char c = in->data[in->at++];
        buffer[n++] = c;
        if (c == '\n') break;
    }
    return n;
}

int quiet(char*) { return 0; }  // cgraph's warnings of numbers run into names

Agiodisc_t io = {read_line, nullptr, nullptr};
Agdisc_t disc = {&AgMemDisc, &AgIdDisc, &io};

// Starts cgraph's lexer on a text afresh: its own state at the start, no file name.
void start(Input* in) {
    aaglex_destroy();
    aglexinit(&disc, in);
}

// The token numbers bison gave cgraph's grammar, read from the lexer itself.
const std::map<int, DotKind>& kinds() {
    static const std::map<int, DotKind> table = [] {
        const char text[] = "graph node edge digraph subgraph strict -- a \"b\"";
        const DotKind order[] = {DotKind::Graph,  DotKind::Node,   DotKind::Edge, DotKind::Digraph, DotKind::Subgraph,
                                 DotKind::Strict, DotKind::EdgeOp, DotKind::Atom, DotKind::Quoted};
        Input in{text, sizeof text - 1, 0};
        start(&in);
        std::map<int, DotKind> codes;
        for (DotKind kind : order) {
            const int code = aaglex();
            if (code < 256 || codes.contains(code)) {
                std::fprintf(stderr, "fuzz_dot_scan: cgraph's lexer gave %d for a keyword\n", code);
                std::abort();
            }
            codes[code] = kind;
            if (kind == DotKind::Atom || kind == DotKind::Quoted) agstrfree(nullptr, aaglval.str);
        }
        return codes;
    }();
    return table;
}

[[noreturn]] void differ(const platform::DotToken& ours, const std::string& theirs) {
    std::fprintf(stderr, "fuzz_dot_scan: at byte %zu (line %d) the scan has kind %d '%s', cgraph's lexer %s\n",
                 ours.begin, ours.line, static_cast<int>(ours.kind), platform::shown(ours.text, 60).c_str(),
                 theirs.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader refuses a NUL before the scan, and cgraph reads its text as a C string.
    if (std::memchr(data, 0, size)) return 0;
    static const bool quieted = (agseterrf(quiet), true);
    (void)quieted;
    const std::map<int, DotKind>& codes = kinds();
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::DotLexer lexer(text);
    Input in{text.data(), text.size(), 0};
    start(&in);
    for (;;) {
        platform::DotToken ours = lexer.next();
        while (ours.kind == DotKind::Comment) ours = lexer.next();
        const int code = aaglex();
        if (code <= 0) {
            if (ours.kind != DotKind::End) differ(ours, "ended");
            return 0;
        }
        const auto known = codes.find(code);
        if (known == codes.end()) {
            if (code >= 256) differ(ours, "gave token " + std::to_string(code));
            if (ours.kind != DotKind::Mark || static_cast<unsigned char>(ours.text[0]) != code)
                differ(ours, "gave the byte " + platform::shown(std::string(1, static_cast<char>(code))));
            continue;
        }
        if (known->second != ours.kind) differ(ours, "gave kind " + std::to_string(static_cast<int>(known->second)));
        if (ours.kind == DotKind::Atom || ours.kind == DotKind::Quoted) {
            const std::string value = aaglval.str;
            agstrfree(nullptr, aaglval.str);
            if (value != ours.text) differ(ours, "gave '" + platform::shown(value, 60) + "'");
        }
    }
}
