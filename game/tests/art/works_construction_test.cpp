// Railing, scaffold and rubble pile: the stand-ins of a building site, sized to the building.
#include <gtest/gtest.h>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/ramps.hpp"
#include "game/korvalde/art/works/construction.hpp"
#include "game/tests/art/pixel_checks.hpp"

namespace korvalde::art::works {
namespace {

using testing::OUTLINE_WORD;
using testing::in_ramp;
using testing::solid;

// Reads single pixels from finished railing, scaffold and pile canvases, so a shifted post or a
// changed shade fails at a named position. The shared helper takes the left column of each railing
// post and checks a band four pixels wide in rows 14 to 18, the outline above it and the foot in
// row 39. The scaffold tests check their own posts, since those tops vary. The pile test scans the
// whole canvas and then recomputes where one piece must lie.
void expect_posts(const Canvas& c, std::initializer_list<std::int32_t> xs) {
    for (const std::int32_t x : xs) {
        for (std::int32_t y = 14; y <= 18; ++y) {
            for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(get_pixel(c, x + i, y), solid(RAMPS[0][4])) << x << "," << y;
        }
        EXPECT_EQ(get_pixel(c, x, 13), OUTLINE_WORD) << x;
        EXPECT_EQ(get_pixel(c, x, 39), solid(RAMPS[6][4])) << x;
    }
}

TEST(WorksRailing, PostsAndSaggingRope) {
    const Canvas c = paint_railing(168);
    EXPECT_EQ(c.width, 168);
    EXPECT_EQ(c.height, 40);
    expect_posts(c, {2, 55, 108, 162});
    // The rope points lie 56 columns apart, not on the post spacing of 53 or 54: high in row 20 at
    // 56 and 112, low in row 24 at 28, 84 and 140.
    EXPECT_EQ(get_pixel(c, 56, 20), solid(hex(0xb5874e)));
    EXPECT_EQ(get_pixel(c, 112, 20), solid(hex(0xb5874e)));
    for (const std::int32_t x : {28, 84, 140}) EXPECT_TRUE(is_solid(get_pixel(c, x, 24))) << x;
    EXPECT_EQ(get_pixel(c, 84, 24), solid(hex(0xecd095)));
    EXPECT_EQ(get_pixel(c, 85, 24), solid(hex(0xb5874e)));
    EXPECT_EQ(get_pixel(c, 84, 25), OUTLINE_WORD);
    // No rope beyond the last rope column w - 5.
    for (std::int32_t y = 19; y <= 25; ++y) EXPECT_FALSE(is_solid(get_pixel(c, 167, y))) << y;
}

TEST(WorksRailing, PostCountFollowsTheWidth) {
    // Posts spread evenly from column 2 to w - 6 with fractions dropped: 168 gives steps of 160 /
    // 3, so 2, 55, 108, 162, while 112 gives 104 / 2 = 52.
    expect_posts(paint_railing(112), {2, 54, 106});
    expect_posts(paint_railing(232), {2, 58, 114, 170, 226});
}

TEST(WorksRailing, NarrowWidthsStillGetOneSpan) {
    const Canvas c = paint_railing(30);
    EXPECT_EQ(c.width, 30);
    expect_posts(c, {2, 24});
    EXPECT_EQ(paint_railing(0).width, 0);
}

TEST(WorksScaffold, PostsBeamsDotsAndBraces) {
    const Canvas c = paint_scaffold(168, 184);
    EXPECT_EQ(c.width, 168);
    EXPECT_EQ(c.height, 184);
    const std::int32_t posts[][2] = {{2, 4}, {55, 11}, {108, 7}, {162, 14}};
    for (const auto& [x, top] : posts) {
        EXPECT_EQ(get_pixel(c, x, top), solid(RAMPS[6][4])) << x;
        EXPECT_EQ(get_pixel(c, x, top - 1), OUTLINE_WORD) << x;
        EXPECT_EQ(get_pixel(c, x, 183), solid(RAMPS[6][4])) << x;
    }
    for (const std::int32_t y : {24, 64, 104, 144}) {
        // Column 1 lies left of the first post, so it shows the beam alone: light on top, darkest
        // three rows down.
        EXPECT_EQ(get_pixel(c, 1, y), solid(RAMPS[6][4])) << y;
        EXPECT_EQ(get_pixel(c, 1, y + 3), solid(RAMPS[6][0])) << y;
        EXPECT_EQ(get_pixel(c, 1, y - 1), OUTLINE_WORD) << y;
        for (std::int32_t x = 6; x <= 160; x += 11) EXPECT_EQ(get_pixel(c, x, y + 4), solid(RAMPS[6][0])) << x << "," << y;
        EXPECT_FALSE(in_ramp(RAMPS[6], get_pixel(c, 7, y + 4))) << y;
        // Braces alternate by level: below beams 24 and 104 one crosses the left bay, below 64 and
        // 144 the right bay.
        const bool right = y == 64 || y == 144;
        EXPECT_EQ(in_ramp(RAMPS[6], get_pixel(c, 27, y + 21)), !right) << y;
        EXPECT_EQ(in_ramp(RAMPS[6], get_pixel(c, 141, y + 21)), right) << y;
    }
}

TEST(WorksScaffold, ShortScaffolds) {
    const Canvas one = paint_scaffold(112, 64);
    EXPECT_EQ(get_pixel(one, 1, 24), solid(RAMPS[6][4]));
    EXPECT_TRUE(in_ramp(RAMPS[6], get_pixel(one, 27, 45)));
    for (const std::int32_t x : {2, 54, 106}) EXPECT_EQ(get_pixel(one, x, 63), solid(RAMPS[6][4])) << x;
    // A beam at row 24 fits in height 64, with 40 rows from there to the bottom edge; height 54
    // leaves only 30, so no beam is drawn.
    const Canvas none = paint_scaffold(112, 54);
    for (std::int32_t y = 0; y < 54; ++y) EXPECT_FALSE(in_ramp(RAMPS[6], get_pixel(none, 1, y))) << y;
    // Narrower than one bay: one bay all the same.
    const Canvas narrow = paint_scaffold(20, 30);
    EXPECT_EQ(narrow.width, 20);
    EXPECT_EQ(get_pixel(narrow, 2, 29), solid(RAMPS[6][4]));
    EXPECT_EQ(get_pixel(narrow, 14, 29), solid(RAMPS[6][4]));
}

TEST(WorksPile, StonesAndLogsOnTheBottomEdge) {
    const Canvas c = paint_pile(112);
    EXPECT_EQ(c.width, 112);
    EXPECT_EQ(c.height, 30);
    for (std::int32_t y = 0; y < 30; ++y) {
        for (std::int32_t x = 0; x < 112; ++x) {
            const std::uint32_t w = get_pixel(c, x, y);
            if (w == 0 || w == OUTLINE_WORD) continue;
            EXPECT_TRUE(in_ramp(RAMPS[6], w) || in_ramp(RAMPS[9], w)) << x << "," << y;
            EXPECT_GE(y, 11);
        }
    }
    // Piece 15, the last one painted, is a log.
    const float cx = 8.0f + hash01(840, 15, 0) * 96.0f;
    const float cy = 27.0f - 9.0f * hash01(840, 15, 1);
    const float end_y = cy - 5.0f + 8.0f * hash01(840, 15, 2);
    const float mid_y = (cy + end_y) / 2.0f;
    EXPECT_TRUE(in_ramp(RAMPS[6], get_pixel(c, static_cast<std::int32_t>(cx), static_cast<std::int32_t>(mid_y))));
    // A width too small for the margins leaves the canvas untouched.
    EXPECT_EQ(paint_pile(6), Canvas(6, 30));
}

}  // namespace
}  // namespace korvalde::art::works
