#pragma once
// A new world driven by the scripted player, stepped headless as fast-forward does it.
#include <cstdint>
#include <memory>

#include "engine/core/app.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/demo/demo.hpp"
#include "sim/mine_sim/events.hpp"
#include "sim/mine_sim/plugin.hpp"
#include "sim/mine_sim/snapshot/snapshot.hpp"

namespace bench_world {

inline constexpr std::uint64_t GAME_HOUR = 3600 * mine_sim::TICKS_PER_SECOND;

inline std::unique_ptr<engine::App> make_world(std::uint64_t seed) {
    auto app = std::make_unique<engine::App>();
    const mine_sim::config::SimConfig config;
    app->insert_resource(config);
    app->add_plugin<mine_sim::SimPlugin>();
    mine_sim::snapshot::apply_snapshot(mine_sim::snapshot::new_snapshot(seed, config), app->world());
    return app;
}

// The scripted player before every 300th tick.
inline void run_ticks(engine::World& world, std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i) {
        if (world.resource<mine_sim::Clock>().tick % 300 == 0) mine_sim::demo::demo_step(world);
        world.run_schedule(mine_sim::SimTick);
        world.messages<mine_sim::SimEvent>().clear();
    }
}

}  // namespace bench_world
