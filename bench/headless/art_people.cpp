// Painting a miner's 64-frame strip (done on the main thread when a miner first appears)
// and the sky's four backdrop layers (once at start-up).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/korvalde/art/nature/sky.hpp"
#include "game/korvalde/art/people/look.hpp"
#include "game/korvalde/art/people/strip.hpp"

namespace {

using namespace korvalde::art;

void BM_MinerStrip(benchmark::State& state) {
    const people::MinerLook look = people::miner_look(0x0238b4f5u);
    for (auto _ : state) benchmark::DoNotOptimize(people::miner_strip(look));
}
BENCHMARK(BM_MinerStrip)->Unit(benchmark::kMillisecond);

void BM_SkyLayers(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(nature::paint_far_layer(11, false));
        benchmark::DoNotOptimize(nature::paint_far_layer(12, true));
        benchmark::DoNotOptimize(nature::paint_near_layer(13, false));
        benchmark::DoNotOptimize(nature::paint_near_layer(14, true));
    }
}
BENCHMARK(BM_SkyLayers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
