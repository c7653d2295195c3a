#pragma once
// The simulation's part of a new world: fresh terrain with the first mine dug into it, the
// starting miners, the default store and factory, clock 0. A world goes into the engine
// through its snapshot: `snapshot::apply_snapshot(snapshot::new_snapshot(seed, config), world)`.
#include <cstdint>
#include <vector>

#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/miner/new_miner.hpp"
#include "sim/mine_sim/store.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace mine_sim {

struct NewWorld {
    world::Terrain terrain;
    mine::Mine mine;
    Clock clock;
    Store store;
    factory::Factory factory;
    std::vector<miner::NewMiner> miners;
};

NewWorld new_world(std::uint64_t seed, const config::SimConfig& config);

}  // namespace mine_sim
