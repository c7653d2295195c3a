#pragma once
// One tick of one miner's activity, and the helpers the activities share.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/entity.hpp"
#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/events.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/miner/plan.hpp"
#include "sim/mine_sim/miner/roster.hpp"
#include "sim/mine_sim/store.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace mine_sim::miner {

// Everything a miner's step may read or change.
struct MinerWorld {
    const config::SimConfig& config;
    std::uint64_t tick;  // the clock after this tick's increment
    world::Terrain& terrain;
    mine::Mine& mine;
    Store& store;
    factory::Factory& factory;
    std::vector<SimEvent>& events;  // appended in the order things happen
};

// The miner itself, with its entity for the events it writes.
struct MinerParts {
    engine::Entity entity;
    Miner& miner;
    Body& body;
    Bag& bag;
};

// One step of the miner at `self` in the roster; the roster's other entries are the others.
void step_miner(const MinerWorld& w, const MinerParts& m, std::span<const RosterEntry> roster, std::size_t self);

// Sites other miners dig, then the faces that drills own.
std::vector<mine::Site> taken_sites(const std::vector<OtherMiner>& others, const factory::Factory& factory);

struct WorkPoint {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const WorkPoint&) const = default;
};
// Where a miner stands to build a building, deliver to it or take from it.
WorkPoint work_target(const factory::Building& building, const world::Terrain& terrain, const mine::Mine& mine);

// Advances the tool swing one tick; true when the swing lands.
bool swing_step(Body& body);

}  // namespace mine_sim::miner
