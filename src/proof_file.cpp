// SPDX-License-Identifier: MIT
// The proof's formula from the exact search's globals, and the pair of files written whole.
#include "proof_file.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <vector>

#include "colouring/colouring.h"
#include "platform/base/printable.h"
#include "platform/harness/files.h"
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
                                     .drawing = "rediruv " REDIRUV_VERSION ", the graph of the last \"Colorea\""};
    return {platform::proof::colouring_formula(graph), {}};
}

namespace {

// A file's bytes where it is a regular file, to be put back; none where there is no file.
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

bool write_proof(const std::string& path, std::string* error)
{
    const std::string formula_path = path.substr(0, path.size() - std::string_view(".drat").size()) + ".cnf";
    const std::string none = "rediruv: no proof written to " + platform::shown_path(path) + " and " +
                             platform::shown_path(formula_path) + ": ";
    try {
        const ProofFormula formula = proof_formula();
        if (formula.cnf.empty()) {
            std::fprintf(stderr, "%s%s\n", none.c_str(), formula.why.c_str());
            return true;
        }
        const platform::proof::Refutation proof = platform::proof::refute(formula.cnf);
        if (!proof.refuted) {
            std::fprintf(stderr, "%s%s\n", none.c_str(), proof.why.c_str());
            return true;
        }
        // The formula first, the smaller; where the proof then cannot be written, the formula's
        // earlier file is put back (or the new one removed), so the two stay a pair.
        const std::optional<std::string> earlier = earlier_file(formula_path);
        const bool existed = std::filesystem::exists(std::filesystem::symlink_status(formula_path));
        if (!platform::write_whole(formula_path, formula.cnf, error)) {
            *error = platform::shown_path(formula_path) + " beside it: " + *error;
            return false;
        }
        if (platform::write_whole(path, proof.drat, error)) return true;
        std::string unsaid;
        std::error_code unremoved;
        if (earlier) platform::write_whole(formula_path, *earlier, &unsaid);
        else if (!existed) std::filesystem::remove(formula_path, unremoved);
        return false;
    } catch (const std::exception& e) {  // no memory for the formula or the proof
        *error = e.what();
        return false;
    }
}
