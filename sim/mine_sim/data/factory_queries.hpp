#pragma once
// Table lookups that depend on the factory's state.
#include <optional>

#include "sim/mine_sim/data/process.hpp"
#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/factory/factory.hpp"

namespace mine_sim::data {

// True when no tech is asked for, else whether it has been researched.
[[nodiscard]] bool is_known(const factory::Factory& factory, std::optional<Tech> tech);

// The stored order of the process, or its default (default target, Normal).
[[nodiscard]] factory::Order order_for(const factory::Factory& factory, Process process);

}  // namespace mine_sim::data
