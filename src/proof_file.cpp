// SPDX-License-Identifier: MIT
// The proof's formula from the exact search's globals, its refutation by CaDiCaL (linked into
// the program natively, the proof module's in the page), and the pair of files written whole.
#include "proof_file.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <vector>

#include "colouring/colouring.h"
#include "platform/base/printable.h"
#include "platform/harness/files.h"
#include "platform/harness/options.h"
#include "platform/proof/formula.h"
#include "platform/proof/refutation.h"
#include "version.h"

ProofFormula proof_formula()
{
    if (n_cromatico < 0) return {{}, "no \"Colorea\" ran an exact search"};
    const std::string count = std::to_string(cromatico);
    if (!cromatico_cierto) return {{}, "the exact search ended at its budget (Cromatico: <= " + count + ")"};
    if (cromatico < 2)
        return {
            {},
            "Cromatico: " + count + " needs no proof (the graph has no " + (cromatico == 1 ? "edge" : "vertex") + ")"};
    platform::proof::Colouring graph{.vertices = n_cromatico,
                                     .rows = std::vector<uint32_t>(filas_cromatico, filas_cromatico + n_cromatico),
                                     .colours = cromatico - 1,
                                     .clique = std::vector<int>(clique_cromatico, clique_cromatico + tam_clique),
                                     .drawing = "rediruv " REDIRUV_VERSION ", the graph of the last \"Colorea\"",
                                     .at = {}};
    for (int v = 0; v < n_cromatico; v++) graph.at.push_back({sitio_cromatico[v][0], sitio_cromatico[v][1]});
    return {platform::proof::colouring_formula(graph), {}};
}

std::string formula_path(const std::string& path)
{
    // As the options' table names it, where the run's checks found it.
    platform::Options o;
    o.proof = path;
    for (const platform::OptionRow& row : platform::kOptionRows)
        if (row.flag == "--proof") return platform::companion_of(row, o);
    return {};
}

void say_no_proof(const std::string& path, const std::string& why)
{
    std::fprintf(stderr, "rediruv: no proof written to %s and %s: %s\n", platform::shown_path(path).c_str(),
                 platform::shown_path(formula_path(path)).c_str(), why.c_str());
}

namespace {

// A file's bytes where it is a regular file, to be put back; none where there is no such file.
std::optional<std::string> earlier_file(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string bytes;
    char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
    std::fclose(f);
    return bytes;
}

}  // namespace

bool write_proof_pair(const std::string& path, const std::string& cnf, const std::string& drat, std::string* error)
{
    // The formula first, the smaller.
    const std::string formula = formula_path(path);
    const std::optional<std::string> earlier = earlier_file(formula);
    std::error_code unseen;
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(formula, unseen));
    if (!platform::write_whole(formula, cnf, error)) {
        *error = platform::shown_path(formula) + " beside it: " + *error;
        return false;
    }
    if (platform::write_whole(path, drat, error)) return true;
    std::string unsaid;
    std::error_code unremoved;
    if (earlier) platform::write_whole(formula, *earlier, &unsaid);
    else if (!existed) std::filesystem::remove(formula, unremoved);
    return false;
}

bool write_proof(const std::string& path, std::string* error)
{
    try {
        const ProofFormula formula = proof_formula();
        if (formula.cnf.empty()) {
            say_no_proof(path, formula.why);
            return true;
        }
        const platform::proof::Refutation proof = platform::proof::refute(formula.cnf);
        if (proof.failed) {  // not a bound met: the run failed to prove what it showed
            *error = proof.why;
            return false;
        }
        if (!proof.refuted) {
            say_no_proof(path, proof.why);
            return true;
        }
        return write_proof_pair(path, formula.cnf, proof.drat, error);
    } catch (const std::bad_alloc&) {
        *error = "no memory for the proof";
        return false;
    } catch (const platform::proof::FormulaError& e) {  // the search's record is no graph: a fault of ours
        *error = std::string("the formula cannot be made: ") + e.what();
        return false;
    }
}
