#pragma once
// The recipes: who runs them, what they need, what one batch gives and how long it takes.
#include <cstdint>
#include <optional>

#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/data/process.hpp"
#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/item.hpp"

namespace mine_sim::data {

// The inputs of one batch.
ItemCounts recipe_inputs(Process process);
// The single output entry of one batch.
ItemAmount recipe_output(Process process);
Kind process_kind(Process process);
// None for SawPlanks.
std::optional<Tech> process_tech(Process process);
// Seconds of one batch.
float batch_seconds(Process process);
// The order target used until the player sets one.
std::uint32_t default_target(Process process);

}  // namespace mine_sim::data
