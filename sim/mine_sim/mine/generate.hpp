#pragma once
// The mine of a new world.
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace mine_sim::mine {

// Digs a six-row shaft and the first level's galleries (7 columns left, 10 right) into the terrain.
Mine generate_mine(world::Terrain& terrain);

}  // namespace mine_sim::mine
