/*
 * time_seed reads the clock and leaves the mixing to time_seed_from, where the mask keeps the low
 * 32 bits of the mixed value.
 */
#include "game/korvalde/save/time_seed.hpp"

#include <chrono>

#include "sim/mine_sim/world/seeded.hpp"

namespace korvalde::save {

std::uint64_t time_seed_from(std::uint64_t nanoseconds) {
    return mine_sim::world::mix64(nanoseconds ^ 0xb9e392f63df8d228ULL) & 0xffffffffULL;
}

std::uint64_t time_seed() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
    return time_seed_from(ns < 0 ? 1 : static_cast<std::uint64_t>(ns));
}

}  // namespace korvalde::save
