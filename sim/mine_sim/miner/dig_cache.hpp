#pragma once
// Dig sites are looked up on every tick by whoever works them, and a tile outside the
// terrain's chunk cache is generated afresh on each read. Keeping the chunks around the
// sites generated makes those reads cheap; the cache is derived, so no result changes.
#include <cstdint>

#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace mine_sim::miner {

// The chunk holding tile (x, y).
void keep_cached(world::Terrain& terrain, std::int32_t x, std::int32_t y);

// The face column of every gallery side, from its floor up four rows (miners and drills
// dig there).
void keep_faces_cached(world::Terrain& terrain, const mine::Mine& mine);

}  // namespace mine_sim::miner
