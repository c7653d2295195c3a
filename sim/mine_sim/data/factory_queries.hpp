#pragma once
// Table lookups that depend on the factory's state; inline, as the factory asks them for
// every idle building on every tick.
#include <optional>

#include "sim/mine_sim/data/process.hpp"
#include "sim/mine_sim/data/process_table.hpp"
#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/factory/factory.hpp"

namespace mine_sim::data {

// True when no tech is asked for, else whether it has been researched.
[[nodiscard]] inline bool is_known(const factory::Factory& factory, std::optional<Tech> tech) {
    return !tech || factory.known.contains(*tech);
}

// The stored order of the process, or its default (default target, Normal).
[[nodiscard]] inline factory::Order order_for(const factory::Factory& factory, Process process) {
    if (const auto it = factory.orders.find(process); it != factory.orders.end()) return it->second;
    return factory::Order{default_target(process), Priority::Normal};
}

}  // namespace mine_sim::data
