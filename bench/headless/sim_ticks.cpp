// Simulation speed: a new world with the scripted player, stepped headless tick by tick.
// One game hour is 108,000 ticks; the budget is under a second for it on one core.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/core/app.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/demo/demo.hpp"
#include "sim/mine_sim/events.hpp"
#include "sim/mine_sim/plugin.hpp"
#include "sim/mine_sim/snapshot/snapshot.hpp"

namespace {

using namespace mine_sim;

constexpr std::uint64_t GAME_HOUR = 108000;

std::unique_ptr<engine::App> make_world(std::uint64_t seed) {
    auto app = std::make_unique<engine::App>();
    const config::SimConfig config;
    app->insert_resource(config);
    app->add_plugin<SimPlugin>();
    snapshot::apply_snapshot(snapshot::new_snapshot(seed, config), app->world());
    return app;
}

// Fast-forward as the shell does it: the scripted player before every 300th tick.
void run_ticks(engine::World& world, std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i) {
        if (world.resource<Clock>().tick % 300 == 0) demo::demo_step(world);
        world.run_schedule(SimTick);
        world.messages<SimEvent>().clear();
    }
}

// Hour `from` to hour `from + 1` of a new world (the hours before are stepped untimed).
void BM_GameHour(benchmark::State& state) {
    const auto from = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto app = make_world(7);
        run_ticks(app->world(), from * GAME_HOUR);
        state.ResumeTiming();
        run_ticks(app->world(), GAME_HOUR);
        benchmark::DoNotOptimize(app->world().resource<Clock>().tick);
    }
    state.counters["ticks_per_s"] =
        benchmark::Counter(static_cast<double>(GAME_HOUR), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(GAME_HOUR) / 30.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GameHour)->Arg(0)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
