#pragma once
// Dig faces are read on every tick by whoever works them, and a tile outside the terrain's
// chunk cache is generated afresh on each read. Keeping the chunks at the faces generated
// makes those reads cheap; the cache is derived, so no result changes.
#include <cstddef>

#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace mine_sim::miner {

// The view drops chunks far from the camera every frame. Generating a chunk costs as much as
// a few hundred uncached reads, so after such a drop the faces' chunks come back one per tick
// instead of all at once on every tick.
inline constexpr std::size_t FACE_CHUNKS_PER_TICK = 1;

// The chunks of the face column of every gallery side, from its floor up four rows (miners and
// drills dig there), generating at most FACE_CHUNKS_PER_TICK missing ones.
void keep_faces_cached(world::Terrain& terrain, const mine::Mine& mine);

}  // namespace mine_sim::miner
