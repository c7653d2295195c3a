// A save of a played world: capture, compact text, and the way back (parse, version check,
// records, cross-checks). Saves block the frame they happen in.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/headless/scripted_world.hpp"
#include "sim/mine_sim/snapshot/decode.hpp"
#include "sim/mine_sim/snapshot/snapshot.hpp"
#include "sim/mine_sim/snapshot/write_json.hpp"

namespace {

using namespace mine_sim;

// Two game hours of the scripted player: galleries, buildings and drills to save.
std::unique_ptr<engine::App> played_world() {
    auto app = bench_world::make_world(7);
    bench_world::run_ticks(app->world(), 2 * bench_world::GAME_HOUR);
    return app;
}

engine::App& world_once() {
    static const std::unique_ptr<engine::App> app = played_world();
    return *app;
}

void BM_CaptureAndWrite(benchmark::State& state) {
    const engine::World& world = world_once().world();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = snapshot::snapshot_text(snapshot::capture_snapshot(world));
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_CaptureAndWrite)->Unit(benchmark::kMillisecond);

void BM_Decode(benchmark::State& state) {
    const std::string text = snapshot::snapshot_text(snapshot::capture_snapshot(world_once().world()));
    for (auto _ : state) {
        auto decoded = snapshot::decode_snapshot(text);
        if (!decoded) state.SkipWithError("save did not decode");
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
