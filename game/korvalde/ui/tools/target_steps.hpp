#pragma once
// The values the panels' minus and plus buttons send for an order target or the wood
// target. The factory keeps targets at most MAX_TARGET, so plus stops there instead of
// wrapping around 32 bits.
#include <cstdint>

#include "sim/mine_sim/factory/action.hpp"

namespace korvalde::ui::tools {

constexpr std::uint32_t step_down(std::uint32_t value, std::uint32_t step) { return step > value ? 0 : value - step; }

constexpr std::uint32_t step_up(std::uint32_t value, std::uint32_t step) {
    constexpr std::uint32_t top = mine_sim::factory::MAX_TARGET;
    return value >= top || step >= top - value ? top : value + step;
}

}  // namespace korvalde::ui::tools
