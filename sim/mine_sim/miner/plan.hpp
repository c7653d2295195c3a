#pragma once
// The job planner: what an idle miner should do for the factory, judged from the factory,
// the store and what the other miners are already doing (their claims). It changes nothing.
#include <cstdint>
#include <optional>
#include <vector>

#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/item.hpp"
#include "sim/mine_sim/miner/phase.hpp"
#include "sim/mine_sim/miner/roster.hpp"
#include "sim/mine_sim/store.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace mine_sim::miner {

// The column on the surface where miners load and unload.
inline constexpr float STORE_X = -8.5f;

// ToTree, Fetch, Build or Pickup; none sends the miner mining.
std::optional<Phase> plan_job(const factory::Factory& factory, const Store& store, const world::Terrain& terrain,
                              std::uint64_t tick, const std::vector<OtherMiner>& others, float x,
                              std::uint32_t limit);

// The unclaimed grown tree cheapest to fell and carry to the store from column x.
std::optional<std::int32_t> find_tree(const factory::Factory& factory, const world::Terrain& terrain,
                                      std::uint64_t tick, const std::vector<OtherMiner>& others, float x);

// Store, other miners' bags, building outputs and batches under way.
ItemCounts planner_totals(const factory::Factory& factory, const Store& store, const std::vector<OtherMiner>& others);

}  // namespace mine_sim::miner
