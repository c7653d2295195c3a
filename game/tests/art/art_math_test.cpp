#include "game/korvalde/art/art_math.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace korvalde::art {
namespace {

// The three fractional parts agree on positive values and part ways on negative ones.
TEST(ArtMath, FractionalPartsOnEitherSide) {
    struct Case {
        float v, pos, trunc, floor;
    };
    const Case cases[] = {
        {2.75f, 0.75f, 0.75f, 0.75f},
        {-0.25f, 0.75f, -0.25f, 0.75f},
        {-3.0f, 0.0f, 0.0f, 0.0f},
        {-1.5f, 0.5f, -0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frac_pos(c.v), c.pos) << c.v;
        EXPECT_EQ(frac_trunc(c.v), c.trunc) << c.v;
        EXPECT_EQ(frac_floor(c.v), c.floor) << c.v;
    }
    EXPECT_EQ(rem_pos(-1.0f, 8.0f), 7.0f);
    EXPECT_EQ(rem_pos(13.0f, 8.0f), 5.0f);
}

// The mix is (q - p) * t + p, not (1 - t) * p + t * q: far-apart ends show the difference.
TEST(ArtMath, LerpRoundsInItsWrittenOrder) {
    EXPECT_EQ(lerp(2.0f, 6.0f, 0.25f), 3.0f);
    EXPECT_EQ(lerp(1e8f, 1.0f, 1.0f), 0.0f);
}

TEST(ArtMath, IntegerStepsSaturateAndRoundDown) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(trunc_i(-2.9f), -2);
    EXPECT_EQ(trunc_i(nan), 0);
    EXPECT_EQ(trunc_i(1e30f), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(floor_i(-0.5f), -1);
    EXPECT_EQ(floor_i(nan), 0);
    EXPECT_EQ(floor_div(-1, 7), -1);
    EXPECT_EQ(floor_div(-7, 7), -1);
    EXPECT_EQ(floor_div(13, 7), 1);
}

}  // namespace
}  // namespace korvalde::art
