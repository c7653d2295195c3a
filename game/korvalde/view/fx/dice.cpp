/*
 * A value depends on its roll number alone, so Dice holds only a count.
 */
#include "game/korvalde/view/fx/dice.hpp"

namespace korvalde::view::fx {

float dice_value(std::uint32_t n) {
    std::uint64_t z = std::uint64_t{n} * 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30) ^ 0xd1ceull) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    const auto low = static_cast<std::uint32_t>(z ^ (z >> 31));
    // A float holds 24 bits exactly; all 32 could round up to 1.
    return static_cast<float>(low >> 8) * (1.0f / 16777216.0f);
}

float roll(Dice& dice) {
    dice.rolls += 1;
    return dice_value(dice.rolls);
}

}  // namespace korvalde::view::fx
