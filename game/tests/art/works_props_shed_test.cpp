// Scenery props and the two layers of the shed.
#include <gtest/gtest.h>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/ramps.hpp"
#include "game/korvalde/art/works/props.hpp"
#include "game/korvalde/art/works/shed.hpp"
#include "game/tests/art/pixel_checks.hpp"

namespace korvalde::art::works {
namespace {

using testing::Bounds;
using testing::OUTLINE_WORD;
using testing::in_ramp;
using testing::painted_bounds;
using testing::solid;

// Bounds hold the first and last painted column and row, both counted in: Boxes {8, 27, 46, 63}
// reaches row 63, the last row of a 64-pixel canvas, while OreCart ends one row higher.
TEST(WorksProps, EachVariantFillsItsArea) {
    struct Case {
        Prop prop;
        Bounds bounds;
    };
    const Case cases[] = {{Prop::Boxes, {8, 27, 46, 63}},
                          {Prop::Barrels, {4, 40, 44, 63}},
                          {Prop::LampPost, {30, 14, 47, 63}},
                          {Prop::OreCart, {10, 28, 53, 62}}};
    for (const Case& c : cases) {
        const Canvas pic = paint_prop(c.prop);
        EXPECT_EQ(pic.width, 64);
        EXPECT_EQ(pic.height, 64);
        EXPECT_EQ(painted_bounds(pic, OUTLINE_WORD), c.bounds) << int(c.prop);
        // A second call must give an equal canvas, so the picture may not depend on state left by
        // an earlier call.
        EXPECT_EQ(paint_prop(c.prop), pic);
    }
}

// The cast makes a value outside the four variants tested above. gtest runs the call in a child
// process, which has to die with "variant 4" in its error output.
TEST(WorksPropsDeathTest, UnknownVariantStops) {
    EXPECT_DEATH(paint_prop(static_cast<Prop>(4)), "variant 4");
}

TEST(WorksProps, BoxFramesAndBottomEdges) {
    const Canvas c = paint_prop(Prop::Boxes);
    EXPECT_EQ(get_pixel(c, 9, 45), solid(RAMPS[6][4]));
    EXPECT_EQ(get_pixel(c, 12, 63), solid(RAMPS[6][0]));
    EXPECT_EQ(get_pixel(c, 35, 63), solid(RAMPS[6][0]));
    EXPECT_EQ(get_pixel(c, 20, 43), solid(RAMPS[6][0]));
    // The brace of the lower left box rises from (11, 60) to (24, 47).
    EXPECT_EQ(get_pixel(c, 11, 60), solid(RAMPS[6][4]));
    EXPECT_EQ(get_pixel(c, 25, 47), solid(RAMPS[6][4]));
}

TEST(WorksProps, BarrelHoopsAreSteelAcrossTheBarrel) {
    const Canvas c = paint_prop(Prop::Barrels);
    for (const std::int32_t y : {44, 45, 58, 59}) {
        // Nine pixels each side of the centres 14 and 34 on these rows; column 24 lies between.
        for (std::int32_t x = 5; x <= 43; ++x) {
            // The left barrel covers columns 14 - 9 = 5 to 23 and the right one 25 to 34 + 9 = 43.
            // Column 24 is outline, so it is left out here and checked after the loop.
            if (x != 24) {
                EXPECT_TRUE(in_ramp(RAMPS[7], get_pixel(c, x, y))) << x << "," << y;
            }
        }
        EXPECT_EQ(get_pixel(c, 24, y), OUTLINE_WORD) << y;
    }
    EXPECT_TRUE(in_ramp(RAMPS[6], get_pixel(c, 14, 50)));
    // The barrel is narrower on its top row: column 5, steel on the hoop rows, is outline here.
    EXPECT_EQ(get_pixel(c, 5, 40), OUTLINE_WORD);
    EXPECT_TRUE(in_ramp(RAMPS[6], get_pixel(c, 6, 40)));
}

TEST(WorksProps, LampPostLanternIsLit) {
    const Canvas c = paint_prop(Prop::LampPost);
    EXPECT_EQ(get_pixel(c, 41, 24), solid(RAMPS[8][4]));
    EXPECT_EQ(get_pixel(c, 43, 25), solid(RAMPS[8][5]));
    EXPECT_EQ(get_pixel(c, 43, 20), solid(RAMPS[7][3]));
    EXPECT_EQ(get_pixel(c, 40, 31), solid(RAMPS[7][2]));
}

TEST(WorksProps, CartHubsAndTyres) {
    const Canvas c = paint_prop(Prop::OreCart);
    // Pixels are given relative to the wheel centre, so both wheels must be drawn alike. The hub
    // has entry 5 left of the centre and entry 3 right of it, so a mirrored hub fails.
    for (const std::int32_t cx : {20, 43}) {
        EXPECT_EQ(get_pixel(c, cx - 2, 56), solid(RAMPS[7][5])) << cx;
        EXPECT_EQ(get_pixel(c, cx - 1, 55), solid(RAMPS[7][5])) << cx;
        EXPECT_EQ(get_pixel(c, cx + 1, 56), solid(RAMPS[7][3])) << cx;
        EXPECT_TRUE(in_ramp(RAMPS[7], get_pixel(c, cx, 50))) << cx;
    }
    EXPECT_EQ(get_pixel(c, 13, 34), solid(RAMPS[7][3]));
    EXPECT_EQ(get_pixel(c, 31, 48), solid(RAMPS[7][3]));
}

TEST(WorksShed, LayersSpanTheirAreas) {
    const Canvas back = paint_shed(0);
    const Canvas front = paint_shed(1);
    EXPECT_EQ(back.width, 224);
    EXPECT_EQ(back.height, 144);
    EXPECT_EQ(painted_bounds(back, OUTLINE_WORD), (Bounds{12, 60, 211, 143}));
    EXPECT_EQ(painted_bounds(front, OUTLINE_WORD), (Bounds{2, 16, 221, 143}));
    // Layers 2 and 255 give the same picture as layer 1. Unlike paint_prop, an unknown number does
    // not stop the program here.
    EXPECT_EQ(paint_shed(2), front);
    EXPECT_EQ(paint_shed(255), front);
}

TEST(WorksShed, ShadowBandDepthRepeatsEveryThreeColumns) {
    const Canvas back = paint_shed(0);
    for (std::int32_t x = 18; x <= 205; ++x) {
        // The band starts at row 60 and is 12 to 14 rows deep: x = 18 gives 18 % 3 = 0 and last
        // row 71, x = 20 gives 73, and x = 21 is back at 71.
        const std::int32_t last = 71 + x % 3;
        for (std::int32_t y = 60; y <= last; ++y) EXPECT_EQ(get_pixel(back, x, y), solid(RAMPS[6][0])) << x << "," << y;
    }
}

TEST(WorksShed, LanternHangsInFrontOfTheMiddlePost) {
    const Canvas front = paint_shed(1);
    EXPECT_EQ(get_pixel(front, 108, 74), solid(RAMPS[7][2]));
    EXPECT_EQ(get_pixel(front, 115, 82), solid(RAMPS[7][2]));
    EXPECT_EQ(get_pixel(front, 109, 76), solid(RAMPS[8][4]));
    // The lit glass starts one column inside the frame, at 109.
    EXPECT_NE(get_pixel(front, 108, 76), solid(RAMPS[8][4]));
    EXPECT_EQ(get_pixel(front, 111, 77), solid(RAMPS[8][5]));
    // Braces beside each post, two pixels thick.
    EXPECT_EQ(get_pixel(front, 21, 74), solid(RAMPS[6][3]));
    EXPECT_EQ(get_pixel(front, 12, 74), solid(RAMPS[6][2]));
}

}  // namespace
}  // namespace korvalde::art::works
