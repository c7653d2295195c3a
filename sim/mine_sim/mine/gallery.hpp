#pragma once
// How galleries grow and which marks they leave on their tiles.
#include <cstddef>
#include <cstdint>

#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace mine_sim::mine {

// 2 or 3 open rows above the floor; the same for whoever digs the column.
std::int32_t gallery_height(std::uint64_t seed, std::int32_t x, std::int32_t floor);

// Records that the face column of a level's side has been dug out: marks, length, ore spot.
// The level must exist and side must be 0 or 1.
void extend_gallery(Mine& mine, world::Terrain& terrain, std::size_t level, std::size_t side);

}  // namespace mine_sim::mine
