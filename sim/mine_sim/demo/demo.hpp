#pragma once
// The scripted player: builds the factory without a human, one action per step, through
// the same action entry as the user interface.
#include <optional>

#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/factory/action.hpp"
#include "sim/mine_sim/factory/building.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace engine {
class World;
}

namespace mine_sim::demo {

// Queues the research toward the drill, then builds the missing kinds one at a time, then
// a drill for every Drill item in the store. Returns the refusal of the action it applied.
factory::Refusal demo_step(engine::World& world);

// The gallery end for a drill, else the nearest accepted ground place.
std::optional<factory::Place> find_demo_site(const factory::Factory& factory, const world::Terrain& terrain,
                                             const mine::Mine& mine, data::Kind kind);

}  // namespace mine_sim::demo
