// Terrain generation costs: one fresh 16 x 16 chunk, and the ground line with pads.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "sim/mine_sim/world/surface.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace {

using namespace mine_sim::world;

// Each iteration generates a chunk nobody asked for before, walking down and across the
// mine so that sky, surface and deep rock all take their share.
void BM_EnsureChunk(benchmark::State& state) {
    Terrain terrain = new_terrain(42);
    std::int32_t n = 0;
    for (auto _ : state) {
        const std::int32_t cx = n % 64 - 32;
        const std::int32_t cy = n / 64 % 16 - 2;
        if (n % 1024 == 1023) {
            state.PauseTiming();
            terrain.chunks.clear();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(ensure_chunk(terrain, cx, cy));
        ++n;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(CHUNK_TILES));
}
BENCHMARK(BM_EnsureChunk)->Unit(benchmark::kMicrosecond);

void BM_SurfaceHeight(benchmark::State& state) {
    Terrain terrain = new_terrain(42);
    for (std::int32_t i = 0; i < state.range(0); ++i) terrain.pads.push_back(Pad{20 + 12 * i, 26 + 12 * i, -1});
    float c = -200.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(surface_height(terrain, c));
        c += 0.37f;
        if (c > 200.0f) c = -200.0f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SurfaceHeight)->Arg(0)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
