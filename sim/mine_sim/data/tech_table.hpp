#pragma once
// The research chain: rounds, seconds per round, cost of a round, prerequisites.
#include <cstdint>
#include <span>

#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/item.hpp"

namespace mine_sim::data {

// What one round consumes; empty for the techs that cannot be started yet.
[[nodiscard]] ItemCounts study_cost(Tech tech);
[[nodiscard]] std::uint32_t rounds_needed(Tech tech);
[[nodiscard]] float round_seconds(Tech tech);
// In the order they are queued.
[[nodiscard]] std::span<const Tech> prerequisites(Tech tech);

}  // namespace mine_sim::data
