// SPDX-License-Identifier: MIT
// The engine's steps handed to the trace writer, which turns them into lines.
#include "platform/trace.h"

#include "platform/harness/trace_writer.h"

namespace platform {
// Passes each step the colouring engine reports to the one TraceWriter that trace_listener points
// to, or does nothing while it is null. Calls that carry an enum turn it into words first, and the
// closing facts turn pointers and sizes into ranges. Nothing here creates or frees the writer, so
// whoever sets the pointer must clear it before the writer is gone.
TraceWriter* trace_listener = nullptr;
}  // namespace platform

using platform::trace_listener;

void trace_colouring_begins() {
    if (trace_listener) trace_listener->begin();
}

void trace_loose(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (trace_listener) trace_listener->loose(x1, y1, x2, y2);
}

void trace_vertex(int16_t index, int16_t x, int16_t y) {
    if (trace_listener) trace_listener->vertex(index, x, y);
}

// Rows lie stride cells apart, not n: with stride 10, cell (2, 3) is matrix[23] even when n is 4.
void trace_graph(int16_t n, const int8_t* matrix, int16_t stride) {
    if (trace_listener) trace_listener->graph(n, matrix, stride);
}

void trace_annealing_step(int16_t colours, int32_t restart, int16_t step, float temperature, int16_t cost,
                          const int8_t* colouring, int16_t n) {
    if (trace_listener) trace_listener->annealing_step(colours, restart, step, temperature, cost, colouring, n);
}

void trace_attempt(int16_t colours, int32_t restarts, int32_t steps, int16_t cost, bool reached) {
    if (trace_listener) trace_listener->attempt(colours, restarts, steps, cost, reached);
}

void trace_forced() {
    if (trace_listener) trace_listener->forced();
}

void trace_choice() {
    if (trace_listener) trace_listener->choice();
}

void trace_clauses(int16_t colours, ClauseAnswer answer, int16_t clauses, int16_t variables) {
    // Indexed by the enum's value, so the words keep ClauseAnswer's order: NotFound is 1, "not
    // found". A new enumerator needs its word here, or the index runs past the end.
    static constexpr const char* kAnswers[] = {"found", "not found", "did not fit"};
    if (trace_listener) trace_listener->clauses(colours, kAnswers[static_cast<int>(answer)], clauses, variables);
}

void trace_exact(ExactEvent event, int32_t nodes, int16_t lower, int16_t upper) {
    // In ExactEvent's order: Coloured is 1, "coloured".
    static constexpr const char* kEvents[] = {"start", "coloured", "end"};
    if (trace_listener) trace_listener->exact(kEvents[static_cast<int>(event)], nodes, lower, upper);
}

void trace_exact_reason(ExactReason reason) {
    // In ExactReason's order, from Clique at 0 to Budget at 3.
    static constexpr const char* kReasons[] = {"clique", "independent sets", "search", "budget"};
    if (trace_listener) trace_listener->reason(kReasons[static_cast<int>(reason)]);
}

void trace_exact_facts(const int8_t* clique, int16_t clique_size, int16_t independence, int16_t n, int32_t nodes,
                       const int8_t* independent, int16_t independent_size) {
    // Each pair is a start and one past the end: a clique_size of 3 covers clique[0] to clique[2],
    // and an independent_size of 0 gives an empty range.
    if (trace_listener)
        trace_listener->exact_facts({clique, clique + clique_size}, independence, n, nodes,
                                    {independent, independent + independent_size});
}

void trace_result(int16_t colours, const int16_t* colouring, int16_t n, bool proved) {
    if (trace_listener) trace_listener->result(colours, colouring, n, proved);
}
