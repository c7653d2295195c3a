#pragma once
// The factory's system in SimTick, after the clock and before the miners.
namespace engine {
class World;
}

namespace mine_sim::factory {

void run_factory(engine::World& world);

}  // namespace mine_sim::factory
