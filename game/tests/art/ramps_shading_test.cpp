/*
 * Pins down how a brightness value becomes a colour, and how the art's noise agrees with the
 * simulation's. The shading tests turn the returned word back into its place in the ramp, so their
 * cases can state plain indices. The item and ore tests compare whole ramps. The noise tests
 * compare floats for exact equality, because the art and the simulation must read the same field
 * and a tolerance would hide a drift.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/korvalde/art/ramps.hpp"
#include "sim/mine_sim/world/seeded.hpp"

namespace korvalde::art {
namespace {

// Compares words without alpha bits, as the shading functions return them here. It gives the
// lowest matching index, and -1 for a colour outside the ramp, which no case expects.
int index_of(const Ramp& ramp, std::uint32_t word) {
    for (int k = 0; k < 6; ++k) {
        if (ramp[static_cast<std::size_t>(k)].word() == word) return k;
    }
    return -1;
}

TEST(Ramps, ColoursAreWordsWithRedLow) {
    // The word 0x22142c holds red 0x2c in the low byte, then green 0x14, then blue 0x22, the
    // reverse of the usual written order.
    EXPECT_EQ(RAMPS[0][0].word(), 0x22142cu);
    EXPECT_EQ(RAMPS[13][5].word(), 0x5c8db0u);
    EXPECT_EQ(hex(0x140e16).word(), OUTLINE_COLOUR);
    EXPECT_EQ(LEAF_RAMP[0], (Rgb{26, 42, 43}));
    EXPECT_EQ(LEAF_RAMP[5], (Rgb{196, 194, 97}));
}

TEST(Ramps, ShadeIndexRule) {
    const Ramp& r = RAMPS[row::BLUE];
    struct Case {
        float v;
        int index;
    };
    // The index is v times 6, rounded down and held within 0 to 5: 0.1666 gives 0.9996 and so 0,
    // while 7.0 gives 42 and so 5. NaN needs its own answer, since converting it to an integer is
    // undefined.
    for (const Case& k : {Case{0.5f, 3}, Case{0.1666f, 0}, Case{-3.0f, 0}, Case{7.0f, 5},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0}, Case{1.0f / 6.0f + 1e-6f, 1},
                          Case{0.999f, 5}}) {
        EXPECT_EQ(index_of(r, ramp_shade(r, k.v)), k.index) << k.v;
    }
}

TEST(Ramps, DitherShadeFollowsTheBayerPattern) {
    const Ramp& r = RAMPS[row::SLATE];
    struct Case {
        float v;
        std::uint32_t x, y;
        int index;
    };
    // 0.5 times 6 is exactly 3, the border between entries 2 and 3, so the pixel's place in the
    // pattern decides which of the two it gets.
    for (const Case& k : {Case{0.5f, 0, 0, 2}, Case{0.5f, 3, 0, 3}, Case{0.5f, 0, 3, 3}, Case{0.52f, 3, 3, 3},
                          Case{0.52f, 0, 0, 2}}) {
        EXPECT_EQ(index_of(r, dither_shade(r, k.v, k.x, k.y)), k.index) << k.v << " " << k.x << "," << k.y;
    }
    for (std::uint32_t y = 0; y < 4; ++y) {
        for (std::uint32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(dither_shade(r, 0.5f, x + 4, y + 4), dither_shade(r, 0.5f, x, y));
            // Adding 0xfffffffc steps back by 4 in unsigned arithmetic. The pattern must therefore
            // keep its phase for negative coordinates cast to unsigned.
            EXPECT_EQ(dither_shade(r, 0.5f, x + 0xfffffffcu, y), dither_shade(r, 0.5f, x, y));
        }
    }
}

TEST(Ramps, ItemAndOreRamps) {
    EXPECT_EQ(item_ramp(mine_sim::Item::Bushing), item_ramp(mine_sim::Item::CopperBar));
    EXPECT_EQ(item_ramp(mine_sim::Item::Fitting), RAMPS[row::STEEL]);
    EXPECT_EQ(item_ramp(mine_sim::Item::Drill), RAMPS[row::STEEL]);
    EXPECT_EQ(item_ramp_at(14), item_ramp_at(11));     // Bushing = CopperBar
    EXPECT_EQ(item_ramp_at(13), RAMPS[row::STEEL]);    // Fitting
    EXPECT_EQ(item_ramp_at(0), RAMPS[row::EARTH]);
    EXPECT_EQ(item_ramp_at(1), RAMPS[row::GREY_STONE]);
    EXPECT_EQ(item_ramp_at(2)[0], hex(0x07070c));      // Coal
    EXPECT_EQ(item_ramp_at(15)[5], hex(0xf0deac));     // Gear
    // Ore n takes the ramp of item n + 1, so ore 1 is coal, item 2. Numbers outside 1 to 6 fall
    // back to that same ramp.
    for (std::uint8_t ore = 1; ore <= 6; ++ore) EXPECT_EQ(ore_ramp(ore), item_ramp_at(static_cast<std::uint8_t>(ore + 1)));
    EXPECT_EQ(ore_ramp(0), item_ramp_at(2));
    EXPECT_EQ(ore_ramp(200), item_ramp_at(2));
}

TEST(Ramps, Hash01) {
    EXPECT_EQ(hash01(0, 0, 0), 0.0f);
    for (const std::uint64_t s : {0ull, 1ull, 92ull, 0xdeadbeefcafef00dull}) {
        for (const std::uint32_t i : {0u, 1u, 77u, 0xffffffffu}) {
            EXPECT_EQ(hash01(s, i, 0), hash01(s, i));
            // The two functions take their arguments in opposite order: unit_hash wants the index
            // first and the seed second.
            EXPECT_EQ(hash01(s, i), unit_hash(i, s));
            const float h = hash01(s, i, 12345u);
            EXPECT_GE(h, 0.0f);
            EXPECT_LT(h, 1.0f);
            // The simulation's lattice field at the same point.
            EXPECT_EQ(h, mine_sim::world::cell_value(s, static_cast<std::int32_t>(i), 12345));
        }
    }
    EXPECT_EQ(hash01(7, static_cast<std::uint32_t>(-1), 3), hash01(7, 4294967295u, 3));
    // Beyond 32 bits the index keeps its high bits.
    EXPECT_NE(unit_hash(1ull << 32, 5), unit_hash(0, 5));
}

TEST(Ramps, Fbm2IsTheTwoOctaveNoise) {
    for (const float x : {-3.25f, 0.0f, 10.75f, 1234.5f}) {
        const float v = fbm2(92, x, x * 0.5f);
        EXPECT_EQ(v, fbm2(92, x, x * 0.5f));
        EXPECT_EQ(v, mine_sim::world::fbm_noise(92, x, x * 0.5f, 2));
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
}

}  // namespace
}  // namespace korvalde::art
