#pragma once
// The roll counter every particle effect draws its random values from. It starts at zero
// in each run and is not saved; effects draw in a fixed order, so the same events in the
// same frames give the same particles.
#include <cstdint>

namespace korvalde::view::fx {

struct Dice {
    std::uint32_t rolls = 0;  // values drawn so far
    bool operator==(const Dice&) const = default;
};

// The value of roll number n: a SplitMix64 finaliser with 0xd1ce mixed into its first
// step, as a 24-bit fraction in [0, 1).
float dice_value(std::uint32_t n);
// Counts the roll (wrapping at 2^32), then hashes the new count: the first roll hashes 1.
float roll(Dice& dice);

}  // namespace korvalde::view::fx
