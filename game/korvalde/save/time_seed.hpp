#pragma once
// The seed of every new world the player did not seed, drawn from the system clock.
#include <cstdint>

namespace korvalde::save {

// From nanoseconds since 1970 (1 for a clock before 1970): below 2^32.
std::uint64_t time_seed_from(std::uint64_t nanoseconds);
std::uint64_t time_seed();

}  // namespace korvalde::save
