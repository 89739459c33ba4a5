// SPDX-License-Identifier: MIT
// What the colouring engine tells of its steps, for whoever listens (the harness's trace
// writer): each call is one check of the listener while nobody listens.
#pragma once
#include <cstdint>

namespace platform {
class TraceWriter;
extern TraceWriter* trace_listener;  // null: nobody listens
}  // namespace platform

// Whether anyone listens: the engine gathers what a call needs only then. A build with
// REDIRUV_TRACE_OFF has no calls at all (bench/README.md weighs both).
#ifdef REDIRUV_TRACE_OFF
constexpr bool trace_listening() { return false; }
#else
inline bool trace_listening() { return platform::trace_listener != nullptr; }
#endif

// A "Colorea" begins, before its graph is derived.
void trace_colouring_begins();
// A drawn segment that made no edge, from its anchor to its second click.
void trace_loose(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Vertex index (0 ...) stands at (x, y).
void trace_vertex(int16_t index, int16_t x, int16_t y);
// The derived graph: cell (u, v) of the n x n corner of a matrix of rows of stride cells at 1 is
// an edge.
void trace_graph(int16_t n, const int8_t* matrix, int16_t stride);
// One temperature step of the annealing with colours colours: the colouring under search of n
// vertices (colours 0 ...) and its conflicting edges.
void trace_annealing_step(int16_t colours, int32_t restart, int16_t step, float temperature, int16_t cost,
                          const int8_t* colouring, int16_t n);
// An attempt ends: its fresh colourings, temperature steps, the fewest conflicts a run ended
// with, and whether it reached a proper colouring.
void trace_attempt(int16_t colours, int32_t restarts, int32_t steps, int16_t cost, bool reached);
// The clause search set a variable because a clause had one literal left, or by its own choice.
void trace_forced();
void trace_choice();
// The clause search tried colours; what it answered, with the size of the clause matrix.
enum class ClauseAnswer : uint8_t { Found, NotFound, DidNotFit };
void trace_clauses(int16_t colours, ClauseAnswer answer, int16_t clauses, int16_t variables);
// The exact search: its bounds at the start, on a colouring found, at the end.
enum class ExactEvent : uint8_t { Start, Coloured, End };
void trace_exact(ExactEvent event, int32_t nodes, int16_t lower, int16_t upper);
// Why the exact search's count stands.
enum class ExactReason : uint8_t { Clique, IndependentSets, Search, Budget };
void trace_exact_reason(ExactReason reason);
// What the reason rests on, told after the search: a largest clique (vertex indices), the
// largest independent set's size of the n vertices, the nodes searched, and a largest independent
// set itself where n over its size gives the count (none otherwise).
void trace_exact_facts(const int8_t* clique, int16_t clique_size, int16_t independence, int16_t n, int32_t nodes,
                       const int8_t* independent, int16_t independent_size);
// The "Colorea" ends with colours in the status line and this colouring painted (1 ...).
void trace_result(int16_t colours, const int16_t* colouring, int16_t n, bool proved);
