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
[[nodiscard]] ItemCounts recipe_inputs(Process process);
// The single output entry of one batch.
[[nodiscard]] ItemAmount recipe_output(Process process);
[[nodiscard]] Kind process_kind(Process process);
// None for SawPlanks.
[[nodiscard]] std::optional<Tech> process_tech(Process process);
// Seconds of one batch.
[[nodiscard]] float batch_seconds(Process process);
// The order target used until the player sets one.
[[nodiscard]] std::uint32_t default_target(Process process);

}  // namespace mine_sim::data
