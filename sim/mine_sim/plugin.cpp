#include "sim/mine_sim/plugin.hpp"

#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/events.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/factory/run_factory.hpp"
#include "sim/mine_sim/miner/run_miners.hpp"

namespace mine_sim {

void SimPlugin::build(engine::App& app) {
    // A config inserted by the shell before this plugin is kept.
    app.init_resource<config::SimConfig>();
    app.init_resource<factory::Factory>();
    app.add_schedule(SimTick);
    app.add_message<SimEvent>();
    // One tick, strictly in this order: the clock, then the factory, then the miners.
    app.add_systems(SimTick, engine::chain({
                                 engine::system("tick_clock", tick_clock),
                                 engine::system("run_factory", factory::run_factory),
                                 engine::system("run_miners", miner::run_miners),
                             }));
    // Clock, Store, Mine and Terrain come with the world from persistence, not from here.
}

}  // namespace mine_sim
