#pragma once
// The tile that nobody has changed, generated from the world seed: sky above the ground,
// earth and rock whose hardness rises with depth, caves, ore veins and single fossils.
// Stateless; the terrain caches its results chunk by chunk.
#include <cstdint>

#include "sim/mine_sim/world/tile.hpp"

namespace mine_sim::world {

Tile generate_tile(std::uint64_t seed, std::int32_t x, std::int32_t y);

}  // namespace mine_sim::world
