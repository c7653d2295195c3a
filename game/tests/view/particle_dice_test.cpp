/*
 * Pins the dice hash to fixed results and checks that a roll raises the count first and hashes it
 * afterwards, wrapping to 0.
 */
#include <gtest/gtest.h>

#include "game/korvalde/view/fx/dice.hpp"

namespace {

using korvalde::view::fx::Dice;
using korvalde::view::fx::dice_value;
using korvalde::view::fx::roll;

// 16777216 is 2^24, and a float holds any 24-bit integer exactly, so EXPECT_EQ needs no tolerance.
constexpr float fraction(std::uint32_t bits24) { return static_cast<float>(bits24) / 16777216.0f; }

TEST(Dice, HashVectors) {
    struct {
        std::uint32_t n;
        std::uint32_t bits;
    } cases[] = {{0, 12734993}, {1, 7816131}, {2, 2969352}, {3, 9083789}, {0xffffffffu, 463450}};
    for (const auto& c : cases) EXPECT_EQ(dice_value(c.n), fraction(c.bits)) << c.n;
}

TEST(Dice, FirstRollHashesOneAndTheCountWraps) {
    Dice dice;
    EXPECT_EQ(roll(dice), fraction(7816131));
    EXPECT_NE(dice_value(1), dice_value(0));
    EXPECT_EQ(dice.rolls, 1u);
    EXPECT_EQ(roll(dice), fraction(2969352));

    Dice last{0xffffffffu};
    EXPECT_EQ(roll(last), dice_value(0));
    EXPECT_EQ(last.rolls, 0u);
}

}  // namespace
