// Terrain art timings: the pattern maps at start-up, the chunk context gathered on the main
// thread, and the chunk and tile painting that runs on the compute pool.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/korvalde/art/terrain/context.hpp"
#include "game/korvalde/art/terrain/painter.hpp"
#include "game/korvalde/art/terrain/patterns.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace {

using namespace korvalde::art::terrain;

const TerrainPatterns& patterns() {
    static const TerrainPatterns p = build_terrain_patterns();
    return p;
}

// A world whose chunks around the origin are cached, as the view's streaming leaves them.
const mine_sim::world::Terrain& terrain() {
    static const mine_sim::world::Terrain t = [] {
        mine_sim::world::Terrain made = mine_sim::world::new_terrain(20261219);
        for (std::int32_t cy = -2; cy <= 5; ++cy) {
            for (std::int32_t cx = -3; cx <= 3; ++cx) mine_sim::world::ensure_chunk(made, cx, cy);
        }
        return made;
    }();
    return t;
}

// Surface, shallow and deep chunks: the argument picks the row.
std::int32_t chunk_row(std::int64_t arg) { return static_cast<std::int32_t>(arg); }

void BM_TerrainPatternsBuild(benchmark::State& state) {
    for (auto _ : state) {
        TerrainPatterns p = build_terrain_patterns();
        benchmark::DoNotOptimize(p.maps[0].data());
    }
}
BENCHMARK(BM_TerrainPatternsBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ChunkContext(benchmark::State& state) {
    const mine_sim::world::Terrain& t = terrain();
    const std::int32_t cy = chunk_row(state.range(0));
    for (auto _ : state) {
        ChunkContext ctx = chunk_context(t, 1, cy);
        benchmark::DoNotOptimize(ctx.tiles.data());
    }
}
BENCHMARK(BM_ChunkContext)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_PaintChunk(benchmark::State& state) {
    const ChunkContext ctx = chunk_context(terrain(), 1, chunk_row(state.range(0)));
    const TerrainPatterns& p = patterns();
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = paint_chunk(ctx, p);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_PaintChunk)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();
// Several chunks at once, as on the compute pool: per-chunk real time should stay flat.
BENCHMARK(BM_PaintChunk)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(2)->Threads(4)->Threads(8);

void BM_PaintTile(benchmark::State& state) {
    const ChunkContext ctx = chunk_context(terrain(), 1, chunk_row(state.range(0)));
    const TerrainPatterns& p = patterns();
    std::vector<std::uint8_t> bytes(CHUNK_BYTES, 0);
    std::uint32_t n = 0;
    for (auto _ : state) {
        paint_tile(ctx, p, n % 16, (n / 16) % 16, bytes);
        ++n;
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_PaintTile)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
