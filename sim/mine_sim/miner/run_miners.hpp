#pragma once
// The miners' system in SimTick, after the factory: every miner takes one step, in
// ascending id.
namespace engine {
class World;
}

namespace mine_sim::miner {

void run_miners(engine::World& world);

}  // namespace mine_sim::miner
