#pragma once
// The miners of a new world, drawn from the world seed.
#include <cstdint>
#include <vector>

#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/miner/miner.hpp"

namespace mine_sim::miner {

Miner new_miner(std::uint64_t seed, std::uint32_t index, const config::SimConfig& config);

struct NewMiner {
    Miner miner;
    Body body;
    Bag bag;
};

// Indices 0 .. starting_miners - 1, side by side left of the shaft, idle and empty-handed.
std::vector<NewMiner> initial_miners(std::uint64_t seed, const config::SimConfig& config);

}  // namespace mine_sim::miner
