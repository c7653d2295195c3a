// The HUD's painted speed and gear icons, pixel by pixel.
#include <gtest/gtest.h>

#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/icons.hpp"

namespace {

using korvalde::art::Canvas;
using korvalde::art::get_pixel;

// Besides counting non-zero pixels, this checks that each one is either blank or ICON_WORD. EXPECT
// doesn't stop the loop, so the count is complete even after a wrong colour.
std::size_t painted(const Canvas& c) {
    std::size_t n = 0;
    for (const std::uint32_t p : c.pixels) {
        EXPECT_TRUE(p == 0 || p == korvalde::ui::ICON_WORD) << std::hex << p;
        n += p != 0 ? 1 : 0;
    }
    return n;
}

bool column_painted(const Canvas& c, std::int32_t x) {
    for (std::int32_t y = 0; y < c.height; ++y)
        if (get_pixel(c, x, y) != 0) return true;
    return false;
}

TEST(HudIcons, SpeedIcons) {
    // Indexed by speed. One triangle has columns of 8, 6, 4 and 2 pixels, which makes 20; speeds 2
    // and 3 give 40 and 60.
    const std::size_t counts[] = {48, 20, 40, 60};
    for (std::int32_t i = 0; i < 4; ++i) {
        const Canvas c = korvalde::ui::paint_speed_icon(i);
        // A wrong size ends the test here, before the fixed coordinates below are read.
        ASSERT_EQ(c.width, 20);
        ASSERT_EQ(c.height, 10);
        EXPECT_EQ(painted(c), counts[i]) << i;
        for (std::int32_t x = 0; x < 20; ++x) {
            EXPECT_EQ(get_pixel(c, x, 0), 0u);
            EXPECT_EQ(get_pixel(c, x, 9), 0u);
        }
    }
    const Canvas fast = korvalde::ui::paint_speed_icon(3);
    EXPECT_TRUE(column_painted(fast, 1));
    EXPECT_TRUE(column_painted(fast, 16));
    // Three triangles span columns 1 to 16, leaving one blank column on the left and three on the
    // right.
    for (const std::int32_t x : {0, 17, 18, 19}) EXPECT_FALSE(column_painted(fast, x)) << x;
    // One triangle at columns 7 to 10: the tip is rows 4 and 5 of column 10.
    const Canvas one = korvalde::ui::paint_speed_icon(1);
    EXPECT_NE(get_pixel(one, 7, 1), 0u);
    EXPECT_EQ(get_pixel(one, 10, 3), 0u);
    EXPECT_NE(get_pixel(one, 10, 4), 0u);
    EXPECT_FALSE(column_painted(one, 6));
    EXPECT_FALSE(column_painted(one, 11));
}

TEST(HudIcons, GearIsSymmetricWithAHole) {
    const Canvas c = korvalde::ui::paint_gear_icon();
    ASSERT_EQ(c.width, 15);
    ASSERT_EQ(c.height, 15);
    EXPECT_GT(painted(c), 60u);
    EXPECT_EQ(get_pixel(c, 7, 7), 0u);
    for (std::int32_t y = 0; y < 15; ++y) {
        for (std::int32_t x = 0; x < 15; ++x) {
            // Mirrors around column 7: x = 0 pairs with 14, and 7 with itself.
            EXPECT_EQ(get_pixel(c, x, y), get_pixel(c, 14 - x, y)) << x << "," << y;
            EXPECT_EQ(get_pixel(c, x, y), get_pixel(c, x, 14 - y)) << x << "," << y;
        }
    }
    // A tooth reaches the edge on the axes (radius 7 < 7.2), the gaps between do not.
    EXPECT_NE(get_pixel(c, 14, 7), 0u);
    // Offset (6, 2) is about 6.3 from the centre, inside the tooth radius of 7.2, so a blank here
    // means a gap.
    EXPECT_EQ(get_pixel(c, 7 + 6, 7 + 2), 0u);
}

}  // namespace
