// SPDX-License-Identifier: MIT
// The file's colouring beside the drawing made of it: the drawing numbers its vertices in the
// file's order, so the file's edges are the derived graph's while it is the file's graph.
#include "file_colouring.h"

#include <cstdint>
#include <set>

#include "colouring/colouring.h"

namespace {

// Checks a file's colouring in two steps that share the state kept here. The first call replaces
// that state and reports at once on missing colours and clashing edges; the second reads it later
// and compares the number of colours used with the result of the exact search. Vertices are
// zero-based in this state and one-based in the messages. Edge ends index the colours unchecked,
// so each must be below the number of colours kept.
std::vector<int> kept_colours;
std::vector<std::pair<int, int>> kept_edges;
std::string kept_file;
bool compared = false;

int colours_used()
{
    // The set counts distinct numbers, not the highest one: colours 0, 5, 5 and -1 give 2.
    std::set<int> used;
    for (int c : kept_colours)
        if (c >= 0) used.insert(c);
    return static_cast<int>(used.size());
}

// The first few of items, "1, 2 and 3", the rest counted: a line stays a line.
std::string listed(const std::vector<std::string>& items)
{
    constexpr size_t kNamed = 10;
    std::string out;
    const size_t named = items.size() > kNamed ? kNamed : items.size();
    for (size_t i = 0; i < named; ++i) {
        // " and " goes only before the very last item. With 12 items the ten named are all parted
        // by commas, and " and 2 more" closes the list.
        if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
        out += items[i];
    }
    if (items.size() > named) out += " and " + std::to_string(items.size() - named) + " more";
    return out;
}

std::string colours_text(int n) { return std::to_string(n) + (n == 1 ? " colour" : " colours"); }

// Whether the last exact search's graph is the file's.
bool searched_the_files_graph()
{
    if (n_cromatico != static_cast<int>(kept_colours.size())) return false;
    // One bit mask per vertex, set from both ends: edge (0, 2) puts 4 in rows[0] and 1 in rows[2].
    // Repeated edges and their order make no difference.
    uint32_t rows[MAXNODOS] = {};
    for (auto [u, v] : kept_edges) {
        rows[u] |= 1u << v;
        rows[v] |= 1u << u;
    }
    for (int v = 0; v < n_cromatico; ++v)
        if (rows[v] != filas_cromatico[v]) return false;
    return true;
}

}  // namespace

std::string keep_file_colouring(std::vector<int> colours, std::vector<std::pair<int, int>> edges,
                                const std::string& file)
{
    kept_colours = std::move(colours);
    kept_edges = std::move(edges);
    kept_file = file;
    // A newly kept file gets its own comparison, even if the previous one was already reported.
    compared = false;
    if (kept_colours.empty()) return "";
    std::vector<std::string> uncoloured, clashes;
    for (size_t v = 0; v < kept_colours.size(); ++v)
        if (kept_colours[v] < 0) uncoloured.push_back(std::to_string(v + 1));
    // The test for >= 0 keeps two uncoloured ends, both -1, from counting as a clash.
    for (auto [u, v] : kept_edges)
        if (kept_colours[u] >= 0 && kept_colours[u] == kept_colours[v])
            clashes.push_back(std::to_string(u + 1) + "-" + std::to_string(v + 1));
    const std::string used = colours_text(colours_used());
    std::string line = "rediruv: " + file + ": the file's colouring ";
    if (uncoloured.empty() && clashes.empty()) return line + "is proper, with " + used + "\n";
    line += "is not proper: ";
    if (!uncoloured.empty())
        line += (uncoloured.size() == 1 ? "vertex " : "vertices ") + listed(uncoloured) +
                (uncoloured.size() == 1 ? " has" : " have") + " no colour; ";
    if (!clashes.empty())
        line += (clashes.size() == 1 ? "edge " : "edges ") + listed(clashes) +
                (clashes.size() == 1 ? " joins" : " join") + " two vertices of one colour; ";
    return line + "it uses " + used + "\n";
}

std::string file_colouring_against_exact()
{
    // The flag is set only past this test, so a search on another graph does not use up the single
    // report.
    if (compared || kept_colours.empty() || !searched_the_files_graph()) return "";
    compared = true;
    bool proper = true;
    for (int c : kept_colours) proper = proper && c >= 0;
    for (auto [u, v] : kept_edges) proper = proper && kept_colours[u] != kept_colours[v];
    const int used = colours_used();
    std::string line = "rediruv: " + kept_file + ": the file's colouring ";
    line += proper ? "uses " + colours_text(used) : "is not proper";
    // After "uses 4 colours" the bare number is enough, "3 suffice"; after "is not proper" the
    // noun is needed, "3 colours suffice".
    const std::string suffice =
        (proper ? std::to_string(cromatico) : colours_text(cromatico)) + (cromatico == 1 ? " suffices" : " suffice");
    // Without certainty cromatico is only an upper bound, so this return must precede the claim of
    // "the fewest possible".
    if (!cromatico_cierto)
        return line + "; the exact search found that " + suffice +
               " and ran out of its nodes before it settled whether fewer do\n";
    if (proper && used == cromatico) return line + ", the fewest possible\n";
    return line + "; " + suffice + "\n";
}
