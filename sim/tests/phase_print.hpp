#pragma once
// Lets GoogleTest show a miner phase by its debug text.
#include <ostream>

#include "sim/mine_sim/miner/phase.hpp"

namespace mine_sim::miner {
inline void PrintTo(const Phase& phase, std::ostream* os) { *os << phase_text(phase); }
}  // namespace mine_sim::miner
