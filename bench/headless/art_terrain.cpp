// Terrain art timings: the pattern maps at start-up, and the per-chunk painting work.
#include <benchmark/benchmark.h>

#include "game/korvalde/art/terrain/patterns.hpp"

namespace {

using namespace korvalde::art::terrain;

void BM_TerrainPatternsBuild(benchmark::State& state) {
    for (auto _ : state) {
        TerrainPatterns p = build_terrain_patterns();
        benchmark::DoNotOptimize(p.maps[0].data());
    }
}
BENCHMARK(BM_TerrainPatternsBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
