/*
 * Builds the terrain from the seed first, because generate_mine works on that terrain; the store
 * and factory keep their default-constructed values.
 */
#include "sim/mine_sim/new_world.hpp"

#include <utility>

#include "sim/mine_sim/mine/generate.hpp"

namespace mine_sim {

NewWorld new_world(std::uint64_t seed, const config::SimConfig& config) {
    NewWorld made;
    made.terrain = world::new_terrain(seed);
    made.mine = mine::generate_mine(made.terrain);
    made.clock = Clock{0};
    made.miners = miner::initial_miners(seed, config);
    return made;
}

}  // namespace mine_sim
