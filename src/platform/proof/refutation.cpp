// SPDX-License-Identifier: MIT
// CaDiCaL run on a formula's text, its DRAT trace written into memory and watched as it grows.
#include "platform/proof/refutation.h"

#include <cadical.hpp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace platform::proof {

namespace {

// A stream into memory, whose bytes are taken once it is closed.
struct MemoryFile {
    char* bytes = nullptr;
    size_t size = 0;
    FILE* file = open_memstream(&bytes, &size);
    MemoryFile() = default;
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() {
        if (file) std::fclose(file);
        std::free(bytes);
    }
    std::string take() {
        std::fclose(file);
        file = nullptr;
        return {bytes, size};
    }
};

// Ends the search once the proof written so far passes the limit.
struct ProofSize : CaDiCaL::Terminator {
    FILE* proof;
    long limit;
    ProofSize(FILE* proof, size_t limit) : proof(proof), limit(static_cast<long>(limit)) {}
    bool terminate() override { return std::ftell(proof) > limit; }
};

Refutation failed(std::string why) { return {false, {}, std::move(why), true}; }

std::string bytes_said(size_t bytes) {
    return bytes % (size_t{1} << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

}  // namespace

Refutation refute(std::string_view cnf, size_t limit) {
    // fmemopen reads from a buffer it may not be handed empty.
    std::string text(cnf);
    text += '\n';
    const std::unique_ptr<FILE, int (*)(FILE*)> input(fmemopen(text.data(), text.size(), "r"), std::fclose);
    MemoryFile proof;
    if (!input || !proof.file) return failed("no memory for the proof");

    CaDiCaL::Solver solver;
    solver.set("binary", 0);  // text DRAT, which a reader can follow
    solver.set("quiet", 1);
    if (!solver.trace_proof(proof.file, "proof")) return failed("no memory for the proof");
    int variables = 0;
    if (const char* error = solver.read_dimacs(input.get(), "formula", variables))
        return failed(std::string("the formula cannot be read: ") + error);
    ProofSize size(proof.file, limit);
    solver.connect_terminator(&size);
    const int result = solver.solve();
    solver.disconnect_terminator();
    solver.close_proof_trace();
    if (result == 10) return failed("the formula is satisfiable");
    std::string drat = proof.take();
    if (result != 20 || drat.size() > limit) return {false, {}, "the proof would pass " + bytes_said(limit)};
    return {true, std::move(drat), {}};
}

}  // namespace platform::proof
