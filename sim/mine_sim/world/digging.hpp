#pragma once
// What digging a tile costs and gives, shared by the miners and the drills.
#include "sim/mine_sim/item.hpp"
#include "sim/mine_sim/world/tile.hpp"

namespace mine_sim::world {

// Digging progress per second is divided by this; ore makes a tile 1.4 times harder.
float hardness(const Tile& tile);
// The item and amount that digging the tile gives.
ItemAmount tile_yield(const Tile& tile);

}  // namespace mine_sim::world
