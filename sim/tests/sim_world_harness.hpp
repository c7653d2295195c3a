#pragma once
// A headless world with the simulation plugin: made new from a seed, stepped tick by tick,
// with the scripted player where a test wants it.
#include <cstdint>
#include <vector>

#include "engine/core/app.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/demo/demo.hpp"
#include "sim/mine_sim/events.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/plugin.hpp"
#include "sim/mine_sim/snapshot/snapshot.hpp"
#include "sim/mine_sim/store.hpp"

namespace harness {

using namespace mine_sim;

// How often the scripted player looks at the factory.
inline constexpr std::uint64_t DEMO_EVERY = 300;

struct SimWorld {
    engine::App app;

    explicit SimWorld(std::uint64_t seed, const config::SimConfig& config = {}) {
        app.insert_resource(config);
        app.add_plugin<SimPlugin>();
        snapshot::apply_snapshot(snapshot::new_snapshot(seed, config), app.world());
    }

    engine::World& world() { return app.world(); }
    std::uint64_t tick() { return world().resource<Clock>().tick; }

    // One SimTick; the events of earlier ticks are dropped so long runs stay small.
    void step() {
        world().messages<SimEvent>().clear();
        world().run_schedule(SimTick);
    }

    // One tick, the scripted player looking first whenever the clock stands on a multiple
    // of DEMO_EVERY (as fast-forward drives it).
    void step_with_demo() {
        if (tick() % DEMO_EVERY == 0) demo::demo_step(world());
        step();
    }

    std::vector<SimEvent> events() {
        std::vector<SimEvent> out;
        world().messages<SimEvent>().for_each_from(0, [&](const SimEvent& e) { out.push_back(e); });
        return out;
    }
};

}  // namespace harness
