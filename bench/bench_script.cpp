// SPDX-License-Identifier: MIT
// Loading session scripts: speed, and the memory their actions take against the file's size,
// for the shortest lines (`up`), `click` lines and a recording-like mix.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "platform/harness/script.h"

namespace {

constexpr size_t kBytes = size_t{16} << 20;

std::string text_of(int kind) {
    std::string text;
    std::mt19937 random(1);
    while (text.size() < kBytes) {
        if (kind == 0) text += "up\n";
        else if (kind == 1) text += "click 1 1\n";
        else
            text += "wait " + std::to_string(1 + random() % 400) + "\nmove " + std::to_string(random() % 640) + " " +
                    std::to_string(random() % 480) + "\n" +
                    (random() % 3 == 0 ? "down\n"
                     : random() % 2    ? "up\n"
                                       : "");
    }
    return text;
}

// The actions' memory per byte of script, and bytes read per second.
void load(benchmark::State& state) {
    const std::string path = "/tmp/rediruv_bench_" + std::to_string(getpid()) + ".mouse";
    const std::string text = text_of(static_cast<int>(state.range(0)));
    std::ofstream(path, std::ios::binary) << text;
    size_t actions = 0;
    for (auto _ : state) {
        platform::Script script = platform::load_script(path);
        actions = script.actions.size();
        benchmark::DoNotOptimize(script);
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["memory_per_byte"] = static_cast<double>(actions * sizeof(platform::ScriptAction)) / text.size();
}
BENCHMARK(load)->ArgName("up_click_recording")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
