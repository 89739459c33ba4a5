// SPDX-License-Identifier: MIT
// The trace of a run's colourings as JSON Lines (web/trace.md): one object a line, in the order
// the engine told its steps, the same bytes in every build.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TraceWriter {
public:
    static constexpr size_t kLimit = 1000000;  // bytes one "Colorea" may write

    explicit TraceWriter(size_t limit = kLimit) : limit_(limit) {}

    void begin();
    void loose(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void vertex(int16_t index, int16_t x, int16_t y);
    void graph(int16_t n, const int8_t* matrix, int16_t stride);
    void annealing_step(int16_t colours, int32_t restart, int16_t step, float temperature, int16_t cost,
                        const int8_t* colouring, int16_t n);
    void attempt(int16_t colours, int32_t restarts, int32_t steps, int16_t cost, bool reached);
    void forced() { ++forced_; }
    void choice() { ++choices_; }
    void clauses(int16_t colours, std::string_view answer, int16_t clauses, int16_t variables);
    void exact(std::string_view event, int32_t nodes, int16_t lower, int16_t upper);
    void reason(std::string_view why) { reason_ = why; }
    // What the reason rests on (vertex indices from 0), said in the result line after it.
    void exact_facts(std::vector<int16_t> clique, int16_t independence, int16_t n, int32_t nodes,
                     std::vector<int16_t> independent);
    void result(int16_t colours, const int16_t* colouring, int16_t n, bool proved);

    // Every line so far.
    const std::string& text() const { return text_; }

private:
    // One line of the running "Colorea", or the cut line in place of it and all the rest.
    void line(const std::string& object);

    static constexpr int kVertices = 128;  // what a vertex count of the program can hold
    size_t limit_;
    std::string text_;
    size_t used_ = 0;  // bytes of the running "Colorea"
    bool cut_ = false;
    std::array<std::array<int16_t, 2>, kVertices> at_{};
    int16_t placed_ = 0;  // vertices told so far: the highest index + 1
    std::string loose_;
    int32_t forced_ = 0, choices_ = 0;
    std::string_view reason_;
    std::vector<int16_t> clique_, independent_;
    int16_t independence_ = 0, n_ = 0;
    int32_t nodes_ = 0;
};

// The run's trace, written by --trace when the run ends.
TraceWriter& run_trace();

}  // namespace platform
