// SPDX-License-Identifier: MIT
// Loading session scripts: speed, and the memory their actions and shots take against the
// file's size, for the shortest lines (`up`), `click` lines (as many as a day holds), a
// recording-like mix, and `shot` lines (as many as a script's cost allows) of one file and of
// a file each; and the replay of the costliest exact script.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "REDIRUV.h"
#include "colouring/colouring.h"
#include "common/graphs.h"
#include "graph/graph.h"
#include "platform/harness/replay_cost.h"
#include "platform/harness/runtime.h"
#include "platform/harness/script.h"
#include "platform/harness/script_parser.h"
#include "platform/testing.h"
#include "runs.h"

namespace {

constexpr size_t kBytes = size_t{16} << 20;

std::string text_of(int kind) {
    std::string text;
    std::mt19937 random(1);
    for (uint32_t line = 0; text.size() < kBytes; ++line) {
        if (kind == 0) {
            text += "up\n";
        } else if (kind == 1) {
            if (line == platform::kMaxScriptTime / 300) break;  // a click takes 300 ms
            text += "click 1 1\n";
        } else if (kind == 2) {
            // A recording of drawing: the pointer kept in the drawing area, where a replay's cost
            // is the rubber band's, so that 16 MiB of it stay within the bound.
            text += "wait " + std::to_string(1 + random() % 20) + "\nmove " + std::to_string(2 + random() % 637) + " " +
                    std::to_string(28 + random() % 300) + "\n" +
                    (random() % 3 == 0 ? "down\n"
                     : random() % 2    ? "up\n"
                                       : "");
        } else {
            if (line == platform::kMaxReplayCost / platform::kShotCost) break;
            text += kind == 3 ? "shot a\n" : "shot " + std::to_string(line) + ".png\n";
        }
    }
    return text;
}

// The actions' and shots' memory per byte of script, and bytes read per second.
void load(benchmark::State& state) {
    const std::string path = "/tmp/rediruv_bench_" + std::to_string(getpid()) + ".mouse";
    const std::string text = text_of(static_cast<int>(state.range(0)));
    std::ofstream(path, std::ios::binary) << text;
    size_t actions = 0, shots = 0;
    for (auto _ : state) {
        try {
            platform::Script script = platform::load_script(path);
            actions = script.actions.size();
            shots = script.shots.size();
            benchmark::DoNotOptimize(script);
        } catch (const platform::ScriptError& e) {
            // Said as this benchmark's error, so that the others still run.
            state.SkipWithError(e.what());
            break;
        }
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["memory_per_byte"] =
        static_cast<double>(actions * sizeof(platform::ScriptAction) + shots * sizeof(platform::ScriptShot)) /
        text.size();
}
BENCHMARK(load)->ArgName("up_click_recording_shot_shots")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The costliest exact script accepted, replayed headless as --replay does: the costliest graph
// drawn again and coloured exactly as often as the bound accepts. Its replay must end within
// the bound's two minutes.
void costliest_exact_replay(benchmark::State& state) {
    // Run once in the test build, one round shows it still replays: the whole of it is minutes there.
    const int rounds = REDIRUV_BENCH_ONCE ? 1 : kCostliestExactRounds;
    const std::string text = exact_colourings_session(MAXNODOS, costliest_exact_graph(), rounds);
    int16_t proved = 1;
    for (auto _ : state) {
        platform::reset_for_tests();
        elimina();
        platform::use_script(text, "costliest.mouse");
        exacto = 1;
        try {
            Programa();
        } catch (const platform::RunEnded&) {
        }
        proved = cromatico_cierto;
    }
    state.counters["colourings"] = rounds;
    if (proved) state.SkipWithError("the last search did not use up its budget");
}
BENCHMARK(costliest_exact_replay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
