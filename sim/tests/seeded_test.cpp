/*
 * Pins the seeded hash and noise functions to exact results, working up from mix64 through
 * cell_hash and cell_value to value_noise and fbm_noise. Floats are compared with EXPECT_EQ and no
 * tolerance, so even a change in rounding or in the order of operations can fail a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "sim/mine_sim/world/seeded.hpp"

using namespace mine_sim::world;

TEST(Seeded, HashVectors) {
    EXPECT_EQ(mix64(0), 0u);
    EXPECT_EQ(mix64(0x9E3779B97F4A7C15ull), 0xE220A8397B1DCDAFull);
    struct Case { std::uint64_t seed; std::int32_t x, y; std::uint64_t hash; };
    const Case cases[] = {
        {0, 0, 0, 0},
        {1, 0, 0, 0x5692161D100B05E5ull},
        {42, 1, 2, 0x14EAA349388CEC22ull},
        {42, -1, -1, 0xBA4922355EC8037Full},
    };
    for (const auto& c : cases) EXPECT_EQ(cell_hash(c.seed, c.x, c.y), c.hash) << c.seed << " " << c.x << " " << c.y;
    EXPECT_EQ(cell_value(0, 0, 0), 0.0f);
    EXPECT_EQ(cell_value(42, 1, 2), 0.220900297f);
}

TEST(Seeded, NoiseVectors) {
    // The second value fails when the compiler contracts a*b+c into FMA.
    EXPECT_EQ(value_noise(42, 0.5f, 0.5f), 0.619840741f);
    EXPECT_EQ(value_noise(42, -3.25f, 10.75f), 0.708142638f);
    EXPECT_EQ(fbm_noise(42, 0.5f, 0.5f, 3), 0.505298674f);
    EXPECT_EQ(fbm_noise(7, 100.1f, -0.3f, 1), value_noise(7, 100.1f, -0.3f));
    EXPECT_EQ(value_noise(7, 100.1f, -0.3f), 0.179689348f);
    // A count of 1 gives plain value_noise, but 0 gives NaN and not 0, so a caller needs at least
    // 1.
    EXPECT_TRUE(std::isnan(fbm_noise(42, 1.0f, 2.0f, 0)));
}

TEST(Seeded, NoiseAtIntegerCornersAndNegativeFloor) {
    for (std::int32_t x = -3; x <= 3; ++x)
        for (std::int32_t y = -3; y <= 3; ++y)
            EXPECT_EQ(value_noise(9, static_cast<float>(x), static_cast<float>(y)), cell_value(9, x, y));
    // x = -0.5 lies between cells -1 and 0 at their midpoint.
    const float a = cell_value(5, -1, 0), b = cell_value(5, 0, 0);
    // The floor of -0.5 is -1, which leaves a fraction of 0.5; truncating toward zero would start
    // from cell 0 instead. The expression keeps this exact form because an equal formula, such as
    // a weighted sum, may round differently.
    EXPECT_EQ(value_noise(5, -0.5f, 0.0f), (b - a) * 0.5f + a);
}
