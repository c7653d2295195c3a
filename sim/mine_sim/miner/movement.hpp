#pragma once
// The two ways a miner moves in one tick: over the surface, and through the mine to a stand
// point (shaft, gallery, stepladder). Both return true in the tick they arrive.
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace mine_sim::miner {

// Toward column tx on the surface; from inside the mine the miner first comes up the shaft.
bool walk_step(Body& body, const world::Terrain& terrain, const Miner& miner, float tx);

// Toward (tx, ty) with the stepladder at tl.
bool climb_step(Body& body, const world::Terrain& terrain, const Miner& miner, float tx, float ty, float tl);

}  // namespace mine_sim::miner
