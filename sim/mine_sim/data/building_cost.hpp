#pragma once
// What a building costs at a given place: its base cost plus the earth to level its footprint.
#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/factory/building.hpp"
#include "sim/mine_sim/item.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace mine_sim::data {

// The platform a ground building stands on: its footprint's columns x to x + width at its pad row.
[[nodiscard]] world::Pad building_pad(Kind kind, const factory::Place::Ground& ground);

[[nodiscard]] ItemCounts building_cost(const world::Terrain& terrain, Kind kind, const factory::Place& place);

}  // namespace mine_sim::data
