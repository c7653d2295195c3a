#pragma once
// Picks a dig site for an idle miner.
#include <vector>

#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/mine/mine.hpp"

namespace mine_sim::mine {

// The cheapest site not held by another party (`taken`); may append a level to the mine.
// Never fails: when nothing else is left it returns the shaft.
Site choose_site(Mine& mine, const config::SimConfig& config, float x, float y, const std::vector<Site>& taken);

}  // namespace mine_sim::mine
