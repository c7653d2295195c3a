// Simulation speed: a new world with the scripted player, stepped headless tick by tick.
// One game hour is 108,000 ticks; the budget is under a second for it on one core.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/headless/scripted_world.hpp"
#include "sim/mine_sim/clock.hpp"

namespace {

using bench_world::GAME_HOUR;
using bench_world::make_world;
using bench_world::run_ticks;

// Hour `from` to hour `from + 1` of a new world (the hours before are stepped untimed).
void BM_GameHour(benchmark::State& state) {
    const auto from = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto app = make_world(7);
        run_ticks(app->world(), from * GAME_HOUR);
        state.ResumeTiming();
        run_ticks(app->world(), GAME_HOUR);
        benchmark::DoNotOptimize(app->world().resource<mine_sim::Clock>().tick);
    }
    state.counters["ticks_per_s"] =
        benchmark::Counter(static_cast<double>(GAME_HOUR), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["x_real_time"] =
        benchmark::Counter(mine_sim::ticks_to_seconds(GAME_HOUR), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GameHour)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
