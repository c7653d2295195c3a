/*
 * Checks the painters that building images are assembled from, each on a small canvas of its own.
 * Exact pixels pin down the layout: edges, joints, and what must stay empty. The shading in
 * between is checked by ramp membership or left to EXPECT_GOLDEN, which covers the whole canvas
 * under a name. Expected coordinates are written out from the arguments of each call, so changing
 * a call means working them out again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/korvalde/art/works/parts.hpp"
#include "game/tests/art/golden.hpp"
#include "game/tests/art/pixel_checks.hpp"

namespace korvalde::art::works {
namespace {

using testing::index_in;
using testing::solid;

// The checks compare positions within a ramp: a lower index is a darker step.
const Ramp& WOOD = RAMPS[row::WOOD];
const Ramp& STEEL = RAMPS[row::STEEL];
const Ramp& FIRE = RAMPS[row::FIRE];

TEST(BuildingParts, LogWallShape) {
    const std::int32_t y = 4, w = 40;
    Canvas c(w + 40, 70);
    log_wall(c, y, w, 101);
    // The wall is seven logs of eight rows, 56 in all, and the last row of each log is the dark
    // seam. With y = 4 the first seam is at row 11 and the wall ends at row 59.
    for (std::int32_t i = 0; i < 56; ++i) {
        for (std::int32_t x = 22; x < 18 + w - 3; ++x) ASSERT_TRUE(is_solid(get_pixel(c, x, y + i))) << x << "," << i;
        if (i % 8 == 7) {
            EXPECT_EQ(get_pixel(c, 30, y + i), solid(WOOD[0]));
        }
    }
    EXPECT_EQ(get_pixel(c, 30, y - 1), 0u);
    EXPECT_EQ(get_pixel(c, 30, y + 56), 0u);
    // With w = 40 this is x = 62, just past the right end's reach of 58.5 + 3.2 = 61.7.
    EXPECT_EQ(get_pixel(c, 18 + w + 4, y + 3), 0u);  // beyond the right log end
    for (std::int32_t log = 0; log < 7; ++log) {
        EXPECT_EQ(get_pixel(c, 17, y + 8 * log + 3), solid(WOOD[1]));
        EXPECT_EQ(get_pixel(c, w + 18, y + 8 * log + 3), solid(WOOD[1]));
        EXPECT_TRUE(is_solid(get_pixel(c, 14, y + 8 * log + 3)));      // left end reaches 17.5 - 3.2
        EXPECT_TRUE(is_solid(get_pixel(c, w + 21, y + 8 * log + 3)));  // right end reaches w + 18.5 + 3.2
    }
    EXPECT_GOLDEN("part_log_wall", c);
}

TEST(BuildingParts, PlankWallJointsAndNails) {
    for (const std::uint32_t seed : {0u, 7u, 123456u}) {
        Canvas c(40, 30);
        plank_wall(c, 3, 2, 33, 24, seed, 0.0f);
        for (std::int32_t x = 3; x < 36; ++x) {
            for (std::int32_t y = 2; y < 26; ++y) {
                const std::uint32_t word = get_pixel(c, x, y);
                // Joints fall on canvas columns divisible by 7, not on multiples counted from the
                // wall's left edge: this wall starts at 3 and has joints at 7, 14, 21, 28 and 35.
                // Nails sit at 3, 10, 17, 24 and 31, three rows below the top (2 + 3 = 5) and four
                // above the bottom edge (2 + 24 - 4 = 22). The seed may change only the step
                // within the ramp.
                if (x % 7 == 0) {
                    EXPECT_EQ(word, solid(WOOD[0]));
                } else if (x % 7 == 3 && (y == 5 || y == 22)) {
                    EXPECT_NE(index_in(STEEL, word), -1) << x << "," << y;
                } else {
                    EXPECT_NE(index_in(WOOD, word), -1) << x << "," << y;
                }
            }
        }
        if (seed == 7u) {
            EXPECT_GOLDEN("part_plank_wall", c);
        }
    }
    // A larger shade darkens boards and nails alike.
    Canvas light(28, 20), dark(28, 20);
    // Both walls share seed 5, so the shade argument is the only difference between them.
    plank_wall(light, 0, 0, 28, 20, 5, 0.0f);
    plank_wall(dark, 0, 0, 28, 20, 5, 0.3f);
    EXPECT_LT(index_in(STEEL, get_pixel(dark, 3, 3)), index_in(STEEL, get_pixel(light, 3, 3)));
    // Column 5 is neither joint nor nail. Summing its 20 rows allows single pixels to land on the
    // same step in both walls.
    int sum_light = 0, sum_dark = 0;
    for (std::int32_t y = 0; y < 20; ++y) {
        sum_light += index_in(WOOD, get_pixel(light, 5, y));
        sum_dark += index_in(WOOD, get_pixel(dark, 5, y));
    }
    EXPECT_LT(sum_dark, sum_light);
    Canvas none(10, 10);
    // A width of zero must leave the canvas untouched.
    plank_wall(none, 0, 0, 0, 10, 1, 0.0f);
    EXPECT_EQ(none, Canvas(10, 10));
}

TEST(BuildingParts, LitWindowLayout) {
    Canvas c(24, 24);
    // The glass covers x 5 to 14 and y 4 to 15. Lintel and frame reach two pixels beyond it, to x
    // 3 and 16, and the sill takes rows 18 and 19 from x 2 to 17. The bars cross at the middle, x
    // = 5 + 10 / 2 = 10 and y = 4 + 12 / 2 = 10.
    lit_window(c, 5, 4, 10, 12);
    EXPECT_EQ(get_pixel(c, 3, 2), solid(WOOD[4]));   // lintel
    EXPECT_EQ(get_pixel(c, 3, 10), solid(WOOD[1]));  // frame
    EXPECT_EQ(get_pixel(c, 16, 17), solid(WOOD[1]));
    EXPECT_EQ(get_pixel(c, 2, 18), solid(WOOD[4]));  // sill, one wider than the frame
    EXPECT_EQ(get_pixel(c, 17, 19), solid(WOOD[4]));
    EXPECT_EQ(get_pixel(c, 2, 17), 0u);
    EXPECT_EQ(get_pixel(c, 10, 5), solid(WOOD[1]));  // bars
    EXPECT_EQ(get_pixel(c, 6, 10), solid(WOOD[1]));
    // Glass: 0.8 at the top row, raised by 0.12 on the glints.
    EXPECT_EQ(get_pixel(c, 5, 4), solid(FIRE[5]));
    // On a six-step ramp 0.8 * 6 = 4.8 falls on step 4, while a glint's 0.92 * 6 = 5.52 falls on
    // step 5.
    EXPECT_EQ(get_pixel(c, 7, 4), solid(FIRE[4]));
    EXPECT_GOLDEN("part_lit_window", c);
}

TEST(BuildingParts, RoofRidgeAndEave) {
    Canvas c(64, 40);
    // The roof starts at row 4 and is 24 high, so the two eave rows are 28 and 29, from x = 4 up
    // to but not including 60. The ridge begins two rows above the roof and reaches two pixels
    // past each end of the top edge, from 18 to 45.
    roof_shingles(c, 4, 24, 20, 44, 4, 60, RAMPS[row::RED], 33);
    EXPECT_EQ(get_pixel(c, 18, 2), solid(RAMPS[row::RED][4]));  // ridge
    EXPECT_EQ(get_pixel(c, 45, 5), solid(RAMPS[row::RED][0]));
    for (std::int32_t x = 4; x < 60; ++x) {
        EXPECT_EQ(get_pixel(c, x, 28), solid(WOOD[0]));
        EXPECT_EQ(get_pixel(c, x, 29), solid(WOOD[0]));
    }
    EXPECT_EQ(get_pixel(c, 3, 28), 0u);
    EXPECT_EQ(get_pixel(c, 60, 28), 0u);
    EXPECT_GOLDEN("part_roof_shingles", c);

    // An inverted top (tr - tl <= -4) has no ridge; the eave still spans bl .. br-1.
    Canvas v(64, 40);
    // A ridge with two extra pixels at each end is tr - tl + 4 wide: 28 for the roof above, but 36
    // - 40 + 4 = 0 here.
    roof_shingles(v, 4, 20, 40, 36, 30, 50, RAMPS[row::BLUE], 9);
    for (std::int32_t x = 0; x < 64; ++x) {
        EXPECT_EQ(get_pixel(v, x, 2), 0u);
        EXPECT_EQ(get_pixel(v, x, 24) == solid(WOOD[0]), x >= 30 && x < 50) << x;
    }
    Canvas ridge(64, 40);
    // Moving tr to 37 makes the ridge one pixel wide, at x = 40 - 2 = 38. This is the narrowest
    // top that still has one.
    roof_shingles(ridge, 4, 20, 40, 37, 30, 50, RAMPS[row::BLUE], 9);
    EXPECT_EQ(get_pixel(ridge, 38, 2), solid(RAMPS[row::BLUE][4]));
}

TEST(BuildingParts, FireboxLoopsAndIdleIgnoresPhase) {
    struct Box {
        std::int32_t w, h;
    };
    for (const Box b : {Box{36, 11}, Box{34, 42}}) {
        Canvas start(b.w, b.h), end(b.w, b.h), mid(b.w, b.h);
        // Phases 0 and 1 must give the same picture so that the working animation repeats without
        // a jump. The half-way picture must differ, or a firebox that ignored its phase would
        // pass.
        firebox(start, 0, 0, b.w, b.h, 1, 0.0f);
        firebox(end, 0, 0, b.w, b.h, 1, 1.0f);
        firebox(mid, 0, 0, b.w, b.h, 1, 0.5f);
        EXPECT_EQ(start, end) << b.w << "x" << b.h;
        EXPECT_NE(start, mid);
        Canvas idle0(b.w, b.h), idle1(b.w, b.h);
        firebox(idle0, 0, 0, b.w, b.h, 0, 0.0f);
        // The value 2 has bit 0 clear, so it counts as idle, and its phase of 0.7 must have no
        // effect.
        firebox(idle1, 0, 0, b.w, b.h, 2, 0.7f);  // only bit 0 means working
        EXPECT_EQ(idle0, idle1);
        for (std::int32_t j = 0; j < b.h - 3; ++j) EXPECT_EQ(get_pixel(idle0, 5, j), 0xff0f1017u);
        EXPECT_GOLDEN("part_firebox_" + std::to_string(b.w) + "x" + std::to_string(b.h) + "_working", mid);
        EXPECT_GOLDEN("part_firebox_" + std::to_string(b.w) + "x" + std::to_string(b.h) + "_idle", idle0);
    }
}

TEST(BuildingParts, GearWheelSolidWhenSmallSpokedWhenLarge) {
    Canvas small(20, 20);
    gear_wheel(small, 10.0f, 10.0f, 6.0f, 8, 0.3f, STEEL);
    for (std::int32_t y = 0; y < 20; ++y) {
        for (std::int32_t x = 0; x < 20; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 10.0f, static_cast<float>(y) - 10.0f);
            // The body is solid out to 0.6 of the radius, 0.6 * 6 = 3.6, and nothing may be
            // painted beyond 6. The band between, apart from the golden image, is left unchecked.
            if (d <= 3.6f) {
                EXPECT_TRUE(is_solid(get_pixel(small, x, y))) << x << "," << y;
            }
            if (d > 6.0f) {
                EXPECT_EQ(get_pixel(small, x, y), 0u);
            }
        }
    }
    EXPECT_EQ(get_pixel(small, 10, 10), solid(STEEL[0]));

    Canvas large(40, 40);
    gear_wheel(large, 20.5f, 19.7f, 16.0f, 12, 0.0f, RAMPS[row::BRASS]);
    int open_inside = 0;
    for (std::int32_t y = 0; y < 40; ++y) {
        for (std::int32_t x = 0; x < 40; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 20.5f, static_cast<float>(y) - 19.7f);
            // Counts empty pixels in a ring between hub and rim. A wheel filled in like the small
            // one would have none there.
            if (d > 6.0f && d < 9.0f && is_empty(get_pixel(large, x, y))) ++open_inside;
        }
    }
    EXPECT_GT(open_inside, 10);  // gaps between the spokes
    EXPECT_EQ(get_pixel(large, 20, 19), solid(RAMPS[row::BRASS][0]));
    EXPECT_GOLDEN("part_gear_small", small);
    EXPECT_GOLDEN("part_gear_large", large);
}

TEST(BuildingParts, MasonryMortarAndJoints) {
    const std::int32_t x = 5, y = 3, w = 30, h = 22;
    const std::uint32_t seed = 77;
    Canvas c(40, 30);
    masonry(c, x, y, w, h, seed, 0.1f);
    for (std::int32_t row = y; row < y + h; ++row) {
        // Courses are eight rows high and counted from the top of the canvas, not of the wall, so
        // this wall from row 3 to 24 has mortar at rows 7, 15 and 23. Each course draws its own
        // offset from the hash, which shifts its upright joints, spaced 14 apart.
        const std::int32_t offset = static_cast<std::int32_t>(14.0f * hash01(seed, static_cast<std::uint32_t>(row / 8), 1));
        for (std::int32_t i = 0; i < w; ++i) {
            const float fade = 0.14f * static_cast<float>(i) / static_cast<float>(w);
            const bool fixed = row % 8 == 7 || (x + offset + i) % 14 == 0;
            if (fixed) {
                // Mortar is 0.1 darker than the wall's own 0.1, so only the fade to the right
                // remains: at i = 15 it is 0.14 * 15 / 30 = 0.07, giving a shade of about -0.07.
                // Brick faces are left to the golden image.
                EXPECT_EQ(get_pixel(c, x + i, row), solid(RAMPS[row::GREY_STONE][static_cast<std::size_t>(shade_index(0.1f - fade - 0.1f))]))
                    << i << "," << row;
            }
        }
    }
    EXPECT_GOLDEN("part_masonry", c);
}

TEST(BuildingParts, PlankEdges) {
    Canvas one(6, 1);
    // In a board one pixel thick the light and dark edges fall on the same row, and the light one
    // must win.
    plank(one, 0, 0, 6, 1, 3, true);
    for (const std::uint32_t w : one.pixels) EXPECT_EQ(w, solid(WOOD[4]));
    Canvas two(6, 2);
    plank(two, 0, 0, 6, 2, 3, true);
    for (std::int32_t x = 0; x < 6; ++x) {
        EXPECT_EQ(get_pixel(two, x, 0), solid(WOOD[4]));
        EXPECT_EQ(get_pixel(two, x, 1), solid(WOOD[0]));
    }
    Canvas upright(2, 6);
    // With the last argument false the edges turn with the board: light on the left, dark on the
    // right.
    plank(upright, 0, 0, 2, 6, 3, false);
    for (std::int32_t y = 0; y < 6; ++y) {
        EXPECT_EQ(get_pixel(upright, 0, y), solid(WOOD[4]));
        EXPECT_EQ(get_pixel(upright, 1, y), solid(WOOD[0]));
    }
    Canvas none(4, 4);
    // A zero in either dimension must paint nothing, for both directions.
    plank(none, 0, 0, 0, 4, 1, true);
    plank(none, 0, 0, 4, 0, 1, false);
    EXPECT_EQ(none, Canvas(4, 4));
    Canvas boards(40, 24);
    plank(boards, 0, 0, 40, 7, 11, true);
    plank(boards, 4, 8, 8, 16, 12, false);
    EXPECT_GOLDEN("part_planks", boards);
}

TEST(BuildingParts, HangingLanternPixels) {
    Canvas c(12, 16);
    // The lantern hangs from (5, 1) and fills rows 1 to 14. A one-pixel line runs down to row 5,
    // the steel cap starts at row 6 between x = 2 and 8, and steel closes it at row 14. The glow
    // between them is a step brighter in the middle than at its sides.
    hanging_lantern(c, 5, 1);
    EXPECT_EQ(get_pixel(c, 5, 1), solid(STEEL[3]));
    EXPECT_EQ(get_pixel(c, 5, 5), solid(STEEL[3]));
    EXPECT_EQ(get_pixel(c, 4, 5), 0u);
    EXPECT_EQ(get_pixel(c, 2, 6), solid(STEEL[2]));
    EXPECT_EQ(get_pixel(c, 8, 7), solid(STEEL[2]));
    EXPECT_EQ(get_pixel(c, 3, 8), solid(FIRE[4]));
    EXPECT_EQ(get_pixel(c, 4, 9), solid(FIRE[5]));
    EXPECT_EQ(get_pixel(c, 5, 12), solid(FIRE[5]));
    EXPECT_EQ(get_pixel(c, 6, 12), solid(FIRE[4]));
    EXPECT_EQ(get_pixel(c, 2, 14), solid(STEEL[2]));
    EXPECT_EQ(get_pixel(c, 5, 15), 0u);
    EXPECT_GOLDEN("part_hanging_lantern", c);
}

}  // namespace
}  // namespace korvalde::art::works
