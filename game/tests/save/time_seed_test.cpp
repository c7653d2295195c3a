/*
 * Pins the seeds made from given clock values, where neighbours 0 and 1 land far apart, and keeps
 * the live seed within 32 bits.
 */
#include <gtest/gtest.h>

#include "game/korvalde/save/time_seed.hpp"

using namespace korvalde::save;

TEST(TimeSeed, MixesTheClockIntoThirtyTwoBits) {
    struct Case {
        std::uint64_t nanoseconds;
        std::uint64_t seed;
    };
    const Case cases[] = {{0, 1626022562u}, {1, 4244251098u}, {1766102400000000000u, 2971207482u}};
    for (const Case& c : cases) EXPECT_EQ(time_seed_from(c.nanoseconds), c.seed) << c.nanoseconds;
    EXPECT_LT(time_seed(), std::uint64_t{1} << 32);
}
