// The stepladder: rails, rungs and the top board where the view expects them.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/people/ladder.hpp"
#include "game/korvalde/art/ramps.hpp"
#include "game/tests/art/pixel_checks.hpp"

namespace korvalde::art::people {
namespace {

using testing::OUTLINE_WORD;
using testing::solid;

// This binds a reference, so the tests read the shared table's own wood ramp and follow it when
// its colours change.
const Ramp& WOOD = RAMPS[row::WOOD];

TEST(Ladder, SizeAndTopBoard) {
    const Canvas c = paint_ladder();
    ASSERT_EQ(c.width, 40);
    ASSERT_EQ(c.height, 64);
    EXPECT_EQ(paint_ladder(), c);
    // The board is centred in the 40-pixel width: 7 + 32 = 39, the same sum as columns 0 and 39.
    // Rows 1 and 2 are left unchecked.
    for (std::int32_t x = 7; x <= 32; ++x) {
        EXPECT_EQ(get_pixel(c, x, 0), solid(WOOD[4])) << x;
        EXPECT_EQ(get_pixel(c, x, 3), solid(WOOD[0])) << x;
    }
}

TEST(Ladder, RungsWidenTowardTheFoot) {
    const Canvas c = paint_ladder();
    struct Rung {
        std::int32_t top, left, right;
    };
    // Each rung is three rows deep, two in ramp entry 4 over one in entry 1. The rung at 14
    // therefore ends on row 16, and its outline lies on rows 13 and 17.
    for (const Rung& r : {Rung{14, 12, 28}, Rung{25, 10, 29}, Rung{36, 9, 31}, Rung{47, 8, 32}, Rung{58, 6, 33}}) {
        for (std::int32_t x = r.left; x <= r.right; ++x) {
            EXPECT_EQ(get_pixel(c, x, r.top), solid(WOOD[4])) << r.top << " " << x;
            EXPECT_EQ(get_pixel(c, x, r.top + 1), solid(WOOD[4])) << r.top << " " << x;
            EXPECT_EQ(get_pixel(c, x, r.top + 2), solid(WOOD[1])) << r.top << " " << x;
        }
    }
    // The outline rings the first rung, and the gap between rungs stays open.
    for (std::int32_t x = 13; x <= 27; ++x) {
        EXPECT_EQ(get_pixel(c, x, 13), OUTLINE_WORD) << x;
        EXPECT_EQ(get_pixel(c, x, 17), OUTLINE_WORD) << x;
    }
    EXPECT_TRUE(is_empty(get_pixel(c, 14, 20)));
}

TEST(Ladder, RailsRunOutAtTheBottomEdge) {
    const Canvas c = paint_ladder();
    for (std::int32_t x = 0; x < 40; ++x) {
        const std::uint32_t w = get_pixel(c, x, 63);
        // Row 63 is the last row, so the rails must still show wood here. Only the columns on
        // either side of each rail carry the outline, with no closing line beneath.
        const bool rail = (x >= 4 && x <= 6) || (x >= 33 && x <= 35);
        const bool ring = x == 3 || x == 7 || x == 32 || x == 36;
        if (rail) {
            EXPECT_TRUE(is_solid(w) && w != OUTLINE_WORD) << x;
        } else if (ring) {
            EXPECT_EQ(w, OUTLINE_WORD) << x;
        } else {
            EXPECT_TRUE(is_empty(w)) << x;
        }
    }
}

}  // namespace
}  // namespace korvalde::art::people
