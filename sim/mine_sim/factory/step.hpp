#pragma once
// One tick of the factory: drills creep to their face and bore it, production buildings run
// batches, labs study, stumps regrow and emptied salvage disappears.
#include <cstdint>
#include <vector>

#include "sim/mine_sim/events.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/item.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/store.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace mine_sim::factory {

// Stumps are checked for regrowth on every tick that is a multiple of this.
inline constexpr std::uint64_t STUMP_CHECK_TICKS = 300;
// A drill stops boring with this many items in its output.
inline constexpr std::uint32_t DRILL_FULL = 28;
// A production building starts no batch with this many items in its output.
inline constexpr std::uint32_t BUILDING_FULL = 12;

struct FactoryState {
    Factory& factory;
    Store& store;
    world::Terrain& terrain;
    mine::Mine& mine;
};

// Columns of stumps whose tree has grown back completely, in column order.
std::vector<std::int32_t> regrow_stumps(const Factory& factory, std::uint64_t seed, std::uint64_t tick);

// `tick` is the clock after this tick's increment; `bags` the sum of every miner's bag.
// The events are appended in the order they happen.
void step_factory(const FactoryState& state, std::uint64_t tick, const ItemCounts& bags,
                  std::vector<SimEvent>& events);

}  // namespace mine_sim::factory
