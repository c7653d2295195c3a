// The building pictures: sizes, strips, what the state and the phase change, and the
// pixels that the pictures fix.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/ramps.hpp"
#include "game/korvalde/art/works/building.hpp"
#include "game/korvalde/art/works/drill.hpp"
#include "game/korvalde/art/works/kind_size.hpp"
#include "game/korvalde/art/works/strip.hpp"
#include "game/tests/art/pixel_checks.hpp"

namespace korvalde::art::works {
namespace {

using testing::OUTLINE_WORD;
using testing::frame_of;
using testing::in_ramp;
using testing::solid;
using mine_sim::data::Kind;

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// Both corners belong to the box, so {86, 110, 95, 111} covers 10 by 2 pixels.
struct Box {
    std::int32_t x0, y0, x1, y1;  // inclusive
    bool holds(std::int32_t x, std::int32_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Every pixel where the two pictures differ lies in one of the boxes.
::testing::AssertionResult differ_only_within(const Canvas& a, const Canvas& b, const std::vector<Box>& boxes) {
    // The sizes are compared first because the loops below run over a's size and read both
    // pictures.
    if (a.width != b.width || a.height != b.height) return ::testing::AssertionFailure() << "sizes differ";
    for (std::int32_t y = 0; y < a.height; ++y) {
        for (std::int32_t x = 0; x < a.width; ++x) {
            if (get_pixel(a, x, y) == get_pixel(b, x, y)) continue;
            // Boxes may overlap, and with an empty list the first differing pixel already fails.
            // Two equal pictures pass, so a test that expects movement needs a further check.
            if (std::none_of(boxes.begin(), boxes.end(), [&](const Box& box) { return box.holds(x, y); })) {
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs outside the boxes";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The counterpart of differ_only_within: it proves that something in the box did change, where the
// other only limits where changes may lie.
bool any_difference_within(const Canvas& a, const Canvas& b, const Box& box) {
    for (std::int32_t y = box.y0; y <= box.y1; ++y) {
        for (std::int32_t x = box.x0; x <= box.x1; ++x) {
            if (get_pixel(a, x, y) != get_pixel(b, x, y)) return true;
        }
    }
    return false;
}

TEST(WorksBuildings, EveryKindHasItsCanvasSize) {
    struct Case {
        Kind kind;
        std::int32_t w, h;
    };
    const Case cases[] = {{Kind::Sawmill, 200, 128}, {Kind::Smelter, 168, 184}, {Kind::Forge, 168, 144}, {Kind::Workshop, 200, 152},
                          {Kind::Assembly, 232, 168}, {Kind::Lab, 168, 176},    {Kind::Drill, 112, 64}};
    for (const Case& c : cases) {
        EXPECT_EQ(kind_width(static_cast<std::uint8_t>(c.kind)), c.w) << int(c.kind);
        EXPECT_EQ(kind_height(static_cast<std::uint8_t>(c.kind)), c.h) << int(c.kind);
        // A working picture is painted here, so moving parts may not enlarge the canvas either.
        const Canvas picture = paint_building(c.kind, 1, 0.5f);
        EXPECT_EQ(picture.width, c.w) << int(c.kind);
        EXPECT_EQ(picture.height, c.h) << int(c.kind);
    }
}

TEST(WorksBuildingsDeathTest, UnknownKindStops) {
    // The process has to end with a message that contains "kind 7"; returning a canvas or throwing
    // would fail the test.
    EXPECT_DEATH(paint_building(7, 0, 0.0f), "kind 7");
}

TEST(WorksBuildings, IdlePicturesIgnoreThePhase) {
    for (std::uint8_t kind = 0; kind < KIND_COUNT; ++kind) {
        const Canvas rest = paint_building(kind, 0, 0.0f);
        // The list mixes phases inside the loop, its end, negative and huge values, infinities and
        // NaN. At state 0 they all have to give the picture of phase 0.
        for (const float phase : {0.37f, 0.5f, 11.0f / 12.0f, 1.0f, -0.25f, 1e30f, INF, -INF, NOT_A_NUMBER}) {
            EXPECT_EQ(paint_building(kind, 0, phase), rest) << "kind " << int(kind) << " phase " << phase;
        }
    }
}

// No picture fails for a phase outside the loop, whatever the state word.
TEST(WorksBuildings, AnyStateAndPhasePaintsAFullCanvas) {
    for (std::uint8_t kind = 0; kind < KIND_COUNT; ++kind) {
        // 1 has only bit 0 set, 2 is nonzero with bit 0 clear, and 3 and the full word set other
        // bits too. Tests further down show that parts of a building answer differently to these
        // cases.
        for (const std::uint32_t state : {1u, 2u, 3u, 0xffffffffu}) {
            // In C++ it is undefined to convert NaN, or a float beyond the integer range, to an
            // integer, so a painter that turns the phase into a pixel position has to limit it
            // first.
            for (const float phase : {-0.25f, 3.7f, 1e30f, -1e30f, INF, -INF, NOT_A_NUMBER}) {
                const Canvas c = paint_building(kind, state, phase);
                EXPECT_EQ(c.width, kind_width(kind)) << int(kind) << " " << state << " " << phase;
                EXPECT_EQ(c.height, kind_height(kind)) << int(kind) << " " << state << " " << phase;
            }
        }
    }
}

TEST(WorksBuildings, WorkingPicturesMove) {
    for (std::uint8_t kind = 0; kind < KIND_COUNT; ++kind) {
        EXPECT_NE(paint_building(kind, 1, 0.25f), paint_building(kind, 0, 0.0f)) << int(kind);
        // Differing from the idle picture is not enough, since a lit but still building would
        // pass; two working phases have to differ as well.
        EXPECT_NE(paint_building(kind, 1, 0.25f), paint_building(kind, 1, 0.5f)) << int(kind);
    }
}

TEST(WorksBuildings, StripIsTheIdleFrameThenTwelveWorkingFrames) {
    for (std::uint8_t kind = 0; kind < KIND_COUNT; ++kind) {
        const std::int32_t w = kind_width(kind);
        const Canvas strip = building_strip(kind);
        ASSERT_EQ(strip.width, 13 * w);
        ASSERT_EQ(strip.height, kind_height(kind));
        EXPECT_EQ(frame_of(strip, 0, w), paint_building(kind, 0, 0.0f)) << int(kind);
        for (std::int32_t f = 1; f < STRIP_FRAMES; ++f) {
            // Frame 1 has phase 0 and frame 12 has phase 11/12. Phase 1 is not in the strip,
            // because the loop starts again there. The pictures are compared exactly, so the
            // strip's phases have to round to the same floats.
            const float phase = static_cast<float>(f - 1) / 12.0f;
            EXPECT_EQ(frame_of(strip, f, w), paint_building(kind, 1, phase)) << int(kind) << " frame " << f;
        }
    }
}

TEST(WorksBuildings, StripSizes) {
    // Thirteen frames of 200 columns make 2600; in the same way 13 * 232 = 3016 and 13 * 112 =
    // 1456.
    EXPECT_EQ(building_strip(Kind::Sawmill).width, 2600);
    const Canvas assembly = building_strip(Kind::Assembly);
    EXPECT_EQ(assembly.width, 3016);
    EXPECT_EQ(assembly.height, 168);
    const Canvas drill = building_strip(Kind::Drill);
    EXPECT_EQ(drill.width, 1456);
    EXPECT_EQ(drill.height, 64);
}

TEST(WorksBuildings, DrillKindIsThePaintedDrillOutlined) {
    for (const std::uint32_t state : {0u, 1u, 3u}) {
        Canvas expected(112, 64);
        paint_drill(expected, state, 0.4f);
        // The outline is drawn around what is already painted, so it has to come after
        // paint_drill. The drill tests at the end of the drill section use raw_drill, which leaves
        // this step out.
        outline(expected, OUTLINE_COLOUR);
        EXPECT_EQ(paint_building(Kind::Drill, state, 0.4f), expected) << state;
    }
}

// ---- Sawmill ----

TEST(WorksSawmill, LogLiesWhereTheFeedPutsIt) {
    const std::uint32_t bay = solid(hex(0x171116));
    // At rest the log covers columns 42 to 87 on row 96, with the bay showing to its left and
    // steel to its right.
    const Canvas idle = paint_building(Kind::Sawmill, 0, 0.0f);
    EXPECT_EQ(get_pixel(idle, 41, 96), bay);
    EXPECT_TRUE(in_ramp(RAMPS[6], get_pixel(idle, 42, 96)));
    EXPECT_TRUE(in_ramp(RAMPS[6], get_pixel(idle, 87, 96)));
    EXPECT_TRUE(in_ramp(RAMPS[7], get_pixel(idle, 88, 96)));

    // The working feed begins six columns further left than the resting log: 36 to 81 instead of
    // 42 to 87. Column 82, covered by the log at rest, therefore shows RAMPS[7].
    const Canvas start = paint_building(Kind::Sawmill, 1, 0.0f);
    EXPECT_EQ(get_pixel(start, 35, 96), bay);
    EXPECT_TRUE(in_ramp(RAMPS[6], get_pixel(start, 36, 96)));
    EXPECT_TRUE(in_ramp(RAMPS[7], get_pixel(start, 82, 96)));

    // At 11/12 the log reaches column 117; past the blade it is sawn with kerfs on rows 90 and 93
    // (the belt's foot covers columns 103 and 104).
    const Ramp& sawn = item_ramp(mine_sim::Item::Plank);
    const Canvas late = paint_building(Kind::Sawmill, 1, 11.0f / 12.0f);
    for (std::int32_t x = 105; x <= 117; ++x) {
        EXPECT_EQ(get_pixel(late, x, 90), solid(sawn[0])) << x;
        EXPECT_EQ(get_pixel(late, x, 93), solid(sawn[0])) << x;
        EXPECT_TRUE(in_ramp(sawn, get_pixel(late, x, 91))) << x;
    }
    // The log keeps its 46 columns as it moves: its right end at 117 puts its left end at 117 - 45
    // = 72.
    EXPECT_TRUE(in_ramp(RAMPS[6], get_pixel(late, 72, 96)));
}

// A phase far outside the loop saturates the feed: the log leaves the canvas, on either side
// (rows 88 and 89 are the bay rail behind it).
TEST(WorksSawmill, PhasesFarOutsideTheLoopMoveTheLogOffTheCanvas) {
    const std::uint32_t bay = solid(hex(0x171116));
    for (const float phase : {1e30f, -1e30f}) {
        const Canvas c = paint_building(Kind::Sawmill, 1, phase);
        // Column 60 is under the log both at rest and at phase 0, so seeing the bay there means
        // that the log has gone.
        for (std::int32_t y = 90; y <= 96; ++y) EXPECT_EQ(get_pixel(c, 60, y), bay) << phase << " row " << y;
    }
}

TEST(WorksSawmill, LogEndRings) {
    const Canvas c = paint_building(Kind::Sawmill, 0, 0.0f);
    struct Px {
        // k is the index into RAMPS[6], so the table fixes the exact shade of each pixel and not
        // just its material.
        std::int32_t x, y, k;
    };
    const Px rings[] = {{17, 116, 5}, {16, 117, 5}, {18, 116, 4}, {17, 117, 4}, {18, 117, 4}, {16, 118, 4},
                        {19, 117, 3}, {17, 118, 3}, {19, 118, 2}, {17, 119, 2}, {18, 119, 2}, {18, 118, 1},
                        {24, 107, 1}};
    for (const Px& p : rings) EXPECT_EQ(get_pixel(c, p.x, p.y), solid(RAMPS[6][p.k])) << p.x << "," << p.y;
}

TEST(WorksSawmill, BeltRunsFromTheHubToTheGear) {
    const Canvas c = paint_building(Kind::Sawmill, 0, 0.0f);
    // The first point's lower pixels are its own; the last point is j = 26 (dark at rest).
    EXPECT_EQ(get_pixel(c, 103, 91), solid(RAMPS[6][4]));
    EXPECT_EQ(get_pixel(c, 123, 73), solid(RAMPS[6][1]));
    // The last point covers more than one pixel, so a second one is checked diagonally below the
    // first.
    EXPECT_EQ(get_pixel(c, 124, 74), solid(RAMPS[6][1]));
}

TEST(WorksSawmill, OneWorkingLoopTurnsTheBladeAndFeedsTheLog) {
    // Belt and sawdust come back; the gear has turned by two whole teeth (one spoke spacing), so it
    // changes at most on rounding; the blade and the log do not come back.
    const Canvas start = paint_building(Kind::Sawmill, 1, 0.0f);
    const Canvas end = paint_building(Kind::Sawmill, 1, 1.0f);
    // The boxes hold, in order, the blade, the log's path and the gear. Belt or sawdust pixels
    // outside them would show that those parts fail to return after a loop.
    EXPECT_TRUE(differ_only_within(start, end, {{73, 69, 123, 124}, {35, 87, 136, 97}, {110, 54, 134, 78}}));
    // Phase 1 is not folded back to 0; if it were, both pictures would be equal and this check
    // would fail.
    EXPECT_TRUE(any_difference_within(start, end, {74, 70, 122, 86}));
}

TEST(WorksSawmill, SawdustGrainsFollowTheirHashes) {
    EXPECT_EQ(hash01(121, 0, 0), 0.6114623f);
    // This is the grain's sideways travel in columns over a whole fall. A quarter of it is about
    // -3.97, which takes the grain from column 84 to 80 between the two phases below.
    EXPECT_EQ(-(10.0f + 16.0f * hash01(121, 0, 1)), -15.887515f);
    EXPECT_EQ(hash01(121, 0, 2), 0.4919002f);
    // Grain 0 at phase 0: t = 0.6114623, so it flies at (84, 105); at phase 1/12, t = 0.8614623, at (80, 113).
    const std::uint32_t dust = solid(item_ramp(mine_sim::Item::Plank)[4]);
    EXPECT_EQ(get_pixel(paint_building(Kind::Sawmill, 1, 0.0f), 84, 105), dust);
    // One frame adds 0.25 to t, so a grain falls three times in twelve frames. A whole number of
    // falls is what brings the sawdust back after each loop.
    EXPECT_EQ(get_pixel(paint_building(Kind::Sawmill, 1, 1.0f / 12.0f), 80, 113), dust);
    EXPECT_NE(get_pixel(paint_building(Kind::Sawmill, 0, 0.0f), 84, 105), dust);
}

TEST(WorksSawmill, StateTwoFeedsSawdustButRestsTheDrive) {
    // Bit 0 clear but the word nonzero: the log stands at the start of the feed and the sawdust falls.
    const Canvas idle = paint_building(Kind::Sawmill, 0, 0.3f);
    const Canvas two = paint_building(Kind::Sawmill, 2, 0.3f);
    // The first box holds the log in its resting and starting places, the second the falling
    // sawdust. The blade above them, the belt and the gear must look as they do at rest.
    EXPECT_TRUE(differ_only_within(idle, two, {{35, 87, 99, 97}, {66, 94, 96, 124}}));
    EXPECT_TRUE(in_ramp(RAMPS[6], get_pixel(two, 36, 96)));
    // The log stands still in this state, so the difference between phases 0.1 and 0.3 comes from
    // the sawdust.
    EXPECT_NE(paint_building(Kind::Sawmill, 2, 0.1f), two);
}

// ---- Workshop ----

TEST(WorksWorkshop, ALoopTurnsEveryGearByTwoTeeth) {
    // Teeth come back after a loop, spokes do not: only the gears' discs change.
    const Canvas start = paint_building(Kind::Workshop, 1, 0.0f);
    const Canvas end = paint_building(Kind::Workshop, 1, 1.0f);
    // Each box is a square around one gear: for example {21, 86, 73, 138} is centred on (47, 112)
    // and reaches 26 pixels each way. A change in the phase's scale or a tooth count can leave
    // teeth out of place, but still inside these boxes.
    EXPECT_TRUE(differ_only_within(start, end, {{21, 86, 73, 138}, {65, 80, 91, 106}, {67, 103, 105, 141},
                                                {24, 71, 42, 89}}));
    // The boxes alone would accept two equal pictures; the spokes, which do not come back, have to
    // make a difference.
    EXPECT_NE(start, end);
    // Starting work may change nothing outside the gears, so the walls, roof and other furnishings
    // do not depend on the state at phase 0.
    EXPECT_TRUE(differ_only_within(paint_building(Kind::Workshop, 0, 0.0f), start,
                                   {{21, 86, 73, 138}, {65, 80, 91, 106}, {67, 103, 105, 141}, {24, 71, 42, 89}}));
}

TEST(WorksWorkshop, RoofTeethHaveLitEdgesAboveTheirSlopes) {
    const Canvas c = paint_building(Kind::Workshop, 0, 0.0f);
    for (std::int32_t a = 0; a < 3; ++a) {
        // The three teeth start at columns 4, 68 and 132, each 64 columns wide.
        const std::int32_t left = 4 + 64 * a;
        for (std::int32_t t = 4; t <= 63; ++t) {
            // Integer division steps the slope down 26 rows in 64 columns: t = 4 gives row 32, and
            // t = 63 gives 31 + 25 = 56.
            EXPECT_EQ(get_pixel(c, left + t, 31 + (26 * t) / 64), solid(RAMPS[10][5])) << a << " " << t;
        }
    }
    // The last slate row (61) hides under the eaves beam.
    EXPECT_TRUE(in_ramp(RAMPS[6], get_pixel(c, 40, 61)));
}

TEST(WorksWorkshop, SignGearIsSolidApartFromItsAxleHole) {
    const Canvas c = paint_building(Kind::Workshop, 1, 0.3f);
    const Ramp& bronze = item_ramp(mine_sim::Item::Gear);
    // Inside the tooth roots (radius 4.2) every pixel is painted.
    for (std::int32_t y = 80; y <= 88; ++y) {
        for (std::int32_t x = 168; x <= 176; ++x) {
            // Only pixels within radius 4 of the centre (172, 84) are checked, which stays inside
            // the tooth roots at 4.2; beyond that, gaps between teeth are allowed.
            if ((x - 172) * (x - 172) + (y - 84) * (y - 84) > 16) continue;
            EXPECT_TRUE(in_ramp(bronze, get_pixel(c, x, y))) << x << "," << y;
        }
    }
    // The axle hole is the darkest bronze shade, so the loop above accepts it as part of the ramp
    // and it needs its own exact check.
    EXPECT_EQ(get_pixel(c, 172, 84), solid(bronze[0]));
}

// The plaster's rows down to 73 sit in the top beam's shade, 0.26 darker than the rest.
TEST(WorksWorkshop, PlasterUnderTheTopBeamIsDarker) {
    constexpr Ramp plaster = ramp(0x3b2f2c, 0x5d4c40, 0x85705a, 0xab9474, 0xcbb592, 0xe2d2b0);
    const Canvas c = paint_building(Kind::Workshop, 0, 0.0f);
    // Rows 73 and 74 lie on either side of the shade's edge, so a shift by one row in either
    // direction fails.
    for (const std::int32_t y : {73, 74}) {
        for (std::int32_t x = 140; x <= 150; ++x) {
            // A noise value of 0.5 gives 0.56, which becomes 0.30 in the shaded row. The dithered
            // colour is compared exactly, so the expression has to follow the painter's
            // arithmetic.
            float v = (fbm2(402, static_cast<float>(x) / 9.0f, static_cast<float>(y) / 7.0f) - 0.5f) * 0.34f + 0.56f;
            if (y == 73) v = v - 0.26f;
            const std::uint32_t expected =
                solid(dither_shade(plaster, v, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)));
            EXPECT_EQ(get_pixel(c, x, y), expected) << x << "," << y;
        }
    }
}

// ---- Smelter ----

TEST(WorksSmelter, BellowsRiseAndFallOncePerLoop) {
    struct Case {
        std::uint32_t state;
        float phase;
        std::int32_t board_top;
    };
    // Rows count downwards, so the board is lowest at phase 0.25 (row 154) and highest at 0.75
    // (row 146), four rows to either side of 150. At rest it stands at 148 whatever the phase.
    const Case cases[] = {{0, 0.6f, 148}, {1, 0.0f, 150}, {1, 0.25f, 154}, {1, 0.75f, 146}};
    for (const Case& c : cases) {
        const Canvas pic = paint_building(Kind::Smelter, c.state, c.phase);
        // The top board's first row is its lit edge; the body starts under its last row.
        EXPECT_EQ(get_pixel(pic, 10, c.board_top), solid(RAMPS[6][4])) << c.phase;
        // The board is four rows thick: a lit row at board_top, a dark one at board_top + 3, and
        // leather from board_top + 4.
        EXPECT_EQ(get_pixel(pic, 10, c.board_top + 3), solid(RAMPS[6][0])) << c.phase;
        EXPECT_EQ(get_pixel(pic, 10, c.board_top + 4), solid(RAMPS[0][3])) << c.phase;
        EXPECT_NE(get_pixel(pic, 10, c.board_top - 1), solid(RAMPS[6][4])) << c.phase;
    }
    // Idle pleats: three light rows, two dark, from row 152.
    const Canvas idle = paint_building(Kind::Smelter, 0, 0.0f);
    for (std::int32_t y = 152; y <= 171; ++y) {
        // The pattern repeats every five rows: 152 to 154 are light, 155 and 156 dark, and 157 is
        // light again. The body starts at 152 because the resting board begins at 148 and is four
        // rows thick.
        const bool light = (y - 152) % 5 < 3;
        EXPECT_EQ(get_pixel(idle, 10, y), solid(light ? RAMPS[0][3] : RAMPS[0][1])) << y;
    }
}

TEST(WorksSmelter, WorkingChangesOnlyFireMetalAndBellows) {
    const Canvas idle = paint_building(Kind::Smelter, 0, 0.0f);
    for (const float phase : {0.0f, 0.25f, 7.0f / 12.0f}) {
        const Canvas work = paint_building(Kind::Smelter, 1, phase);
        // In order, the boxes are the furnace mouth, the channel, the casting bed and the bellows.
        // Furnace stone, roof and lamp have to stay the same in both states.
        EXPECT_TRUE(differ_only_within(idle, work, {{52, 137, 87, 178}, {87, 160, 136, 173}, {129, 166, 152, 171},
                                                    {0, 141, 28, 177}}))
            << phase;
        // The fire has to show at each of these phases; without this check, a furnace that stayed
        // cold could pass.
        EXPECT_TRUE(any_difference_within(idle, work, {53, 140, 86, 177})) << phase;
    }
}

TEST(WorksSmelter, MetalIsColdIdleAndGlowsWorking) {
    const Canvas idle = paint_building(Kind::Smelter, 0, 0.0f);
    const Canvas hot = paint_building(Kind::Smelter, 1, 0.0f);
    EXPECT_EQ(get_pixel(idle, 140, 168), solid(RAMPS[7][1]));
    EXPECT_EQ(get_pixel(hot, 140, 168), solid(RAMPS[8][5]));
    EXPECT_EQ(get_pixel(idle, 88, 163), solid(RAMPS[7][1]));
    // The metal at the start of the channel glows with a lower index of the fire ramp than the
    // metal in the bed: 2 here against 5 there.
    EXPECT_EQ(get_pixel(hot, 88, 163), solid(RAMPS[8][2]));
    // The channel: first lip (88, 161), last (135, 166); the casting bed hides the rest of columns 130..135.
    EXPECT_EQ(get_pixel(idle, 88, 161), solid(RAMPS[9][3]));
    EXPECT_EQ(get_pixel(idle, 135, 166), solid(RAMPS[9][3]));
    EXPECT_EQ(get_pixel(idle, 135, 167), solid(RAMPS[7][1]));
    EXPECT_EQ(get_pixel(idle, 128, 167), solid(RAMPS[7][1]));
    EXPECT_EQ(get_pixel(idle, 129, 169), solid(RAMPS[7][1]));
    // The lamp is lit at rest too.
    EXPECT_EQ(get_pixel(idle, 135, 124), solid(RAMPS[8][4]));
}

TEST(WorksSmelter, FurnaceTapersAndTheFireFillsItsArch) {
    const Canvas c = paint_building(Kind::Smelter, 1, 0.5f);
    // On row 161 the stone runs from column 24 to 115, with the bellows directly to its left and
    // wood to its right.
    EXPECT_TRUE(in_ramp(RAMPS[9], get_pixel(c, 24, 161)));
    EXPECT_TRUE(in_ramp(RAMPS[0], get_pixel(c, 23, 161)));
    EXPECT_TRUE(in_ramp(RAMPS[9], get_pixel(c, 115, 161)));
    EXPECT_TRUE(in_ramp(RAMPS[6], get_pixel(c, 116, 161)));
    // Eighteen rows further down, the left edge has moved out by five columns, from 24 to 19, and
    // the outline follows at 18.
    EXPECT_TRUE(in_ramp(RAMPS[9], get_pixel(c, 19, 179)));
    EXPECT_EQ(get_pixel(c, 18, 179), OUTLINE_WORD);
    const std::uint32_t mouth = solid(hex(0x140d0f));
    // Row 1 of the fire is never copied; its middle column starts on row 2 (canvas row 138).
    EXPECT_EQ(get_pixel(c, 70, 137), mouth);
    EXPECT_NE(get_pixel(c, 70, 138), mouth);
    // The fire leaves a strip of dark mouth on both sides of this row, so its pixels lie within
    // columns 53 to 86.
    for (const std::int32_t x : {50, 52, 87, 90}) EXPECT_EQ(get_pixel(c, x, 158), mouth) << x;
    EXPECT_EQ(get_pixel(c, 60, 178), mouth);
    EXPECT_EQ(get_pixel(c, 60, 179), mouth);
}

TEST(WorksSmelter, SootStreaksTurnOpenPixelsNearBlack) {
    const Canvas c = paint_building(Kind::Smelter, 0, 0.0f);
    // The streak's length is recomputed from the noise, and the cast drops the fraction: a noise
    // value of 0.02 gives 0.68 and so no streak, while 0.03 gives 1.02 and one pixel.
    const std::int32_t n = static_cast<std::int32_t>(34.0f * fbm2(203, 50.0f / 3.0f, 0.0f));
    if (n >= 1) {
        // A streak takes the place of the outline at its top, so the outline moves one column to
        // the side. Without a streak, column 50 itself holds the outline.
        EXPECT_EQ(get_pixel(c, 50, 9), solid(0x090607u));
        EXPECT_EQ(get_pixel(c, 49, 9), OUTLINE_WORD);
    } else {
        EXPECT_EQ(get_pixel(c, 50, 9), OUTLINE_WORD);
    }
}

// ---- Forge ----

TEST(WorksForge, HammerHeadFollowsTheStroke) {
    // The head rises five rows per frame from 105 to 85, drops to 105 in the sixth frame, and then
    // repeats, giving two blows in each loop.
    const std::int32_t rows[] = {105, 100, 95, 90, 85, 105, 105, 100, 95, 90, 85, 105};
    for (std::int32_t i = 0; i < 12; ++i) {
        const Canvas c = paint_building(Kind::Forge, 1, static_cast<float>(i) / 12.0f);
        const std::int32_t e = rows[i];
        // The head's picture moves as a whole with e: its lit top edge is at e - 7, the face at e
        // - 5 and the dark lower part at e + 4. For frame 4, with e = 85, these are rows 78, 80
        // and 89.
        EXPECT_EQ(get_pixel(c, 84, e - 7), solid(RAMPS[7][5])) << i;
        EXPECT_EQ(get_pixel(c, 84, e - 5), solid(RAMPS[7][3])) << i;
        EXPECT_EQ(get_pixel(c, 84, e + 4), solid(RAMPS[7][1])) << i;
        EXPECT_EQ(get_pixel(c, 90, 110), solid(RAMPS[8][4])) << i;
    }
    const Canvas idle = paint_building(Kind::Forge, 0, 0.0f);
    // Row 98 is 105 - 7, so the resting hammer lies at the bottom of its stroke, on the workpiece.
    EXPECT_EQ(get_pixel(idle, 84, 98), solid(RAMPS[7][5]));
    EXPECT_EQ(get_pixel(idle, 90, 110), solid(RAMPS[7][2]));
}

// At the top of the stroke (phase 0.35, head row 84) the head hangs in front of the rack.
TEST(WorksForge, RaisedHeadCoversTheRack) {
    const Canvas c = paint_building(Kind::Forge, 1, 0.35f);
    // With the head at row 84, its top edge is 84 - 7 = 77. The samples run from the left column
    // 83 to the right column 97, and column 98 already shows the rack.
    EXPECT_EQ(get_pixel(c, 83, 77), solid(RAMPS[7][5]));
    EXPECT_EQ(get_pixel(c, 90, 80), solid(RAMPS[7][3]));
    EXPECT_EQ(get_pixel(c, 97, 89), solid(RAMPS[7][1]));
    EXPECT_TRUE(in_ramp(RAMPS[6], get_pixel(c, 98, 80)));
}

TEST(WorksForge, SparksFlyOnlyAfterTheBlow) {
    const auto sparks = [](const Canvas& c) {
        std::int32_t count = 0;
        for (std::int32_t y = 70; y <= 112; ++y) {
            // The glowing workpiece uses shade 4 of the same ramp, so counting only shade 5 leaves
            // it out.
            for (std::int32_t x = 60; x <= 122; ++x) count += get_pixel(c, x, y) == solid(RAMPS[8][5]) ? 1 : 0;
        }
        return count;
    };
    for (std::int32_t i = 0; i < 12; ++i) {
        const std::int32_t n = sparks(paint_building(Kind::Forge, 1, static_cast<float>(i) / 12.0f));
        // Frames 5 and 11 are those in which the hammer has just come down; in the other ten, no
        // pixel of this area may have the spark colour.
        if (i % 6 == 5) {
            EXPECT_GT(n, 0) << i;
        } else {
            EXPECT_EQ(n, 0) << i;
        }
    }
}

TEST(WorksForge, ALoopChangesOnlyTheGear) {
    const Canvas start = paint_building(Kind::Forge, 1, 0.0f);
    const Canvas end = paint_building(Kind::Forge, 1, 1.0f);
    // Two whole strokes bring the hammer and the sparks back, but the gear ends at another angle,
    // so the pictures may not be equal.
    EXPECT_NE(start, end);
    EXPECT_TRUE(differ_only_within(start, end, {{131, 103, 161, 133}}));
}

TEST(WorksForge, WorkingChangesOnlyFireHammerSparksAndGear) {
    const Canvas idle = paint_building(Kind::Forge, 0, 0.0f);
    for (std::int32_t i = 0; i < 12; ++i) {
        const Canvas work = paint_building(Kind::Forge, 1, static_cast<float>(i) / 12.0f);
        // The second box is wide enough for the hammer and the flying sparks and overlaps the
        // gear's box, so it says nothing about which of them changed.
        EXPECT_TRUE(differ_only_within(idle, work, {{17, 94, 54, 106}, {59, 69, 148, 136}, {131, 103, 161, 133}}))
            << i;
    }
}

TEST(WorksForge, StateTwoGlowsOnlyTheWorkpiece) {
    const Canvas idle = paint_building(Kind::Forge, 0, 0.4f);
    const Canvas two = paint_building(Kind::Forge, 2, 0.4f);
    // The workpiece goes by the whole state word, while fire, hammer and gear need bit 0; with
    // state 2 only these 10 by 2 pixels differ from rest.
    EXPECT_TRUE(differ_only_within(idle, two, {{86, 110, 95, 111}}));
    EXPECT_EQ(get_pixel(two, 86, 110), solid(RAMPS[8][4]));
}

TEST(WorksForge, ChimneyStandsInFrontOfTheUpperRoof) {
    const Canvas c = paint_building(Kind::Forge, 0, 0.0f);
    EXPECT_TRUE(in_ramp(RAMPS[9], get_pixel(c, 35, 40)));
    // Ten rows lower the roof covers the chimney again. Two ramps are accepted because the roof
    // pixel may come from either.
    EXPECT_TRUE(in_ramp(RAMPS[11], get_pixel(c, 35, 50)) || in_ramp(RAMPS[12], get_pixel(c, 35, 50)));
    EXPECT_EQ(get_pixel(c, 30, 3), solid(RAMPS[9][4]));
}

TEST(WorksForge, BackWallShowsTwoDarkenedWoodColours) {
    const Canvas c = paint_building(Kind::Forge, 1, 0.3f);
    // The words hold the first channel in the lowest byte, so this one is 0x141019.
    const std::uint32_t dark0 = solid(25u | (16u << 8) | (20u << 16));
    const std::uint32_t dark1 = solid(37u | (24u << 8) | (24u << 16));
    for (std::int32_t y = 95; y <= 103; ++y) {
        // These columns lie at both sides of the fire, and they have to show plain wall even while
        // it burns.
        for (const std::int32_t x : {13, 14, 15, 16, 17, 54, 55, 56, 57}) {
            const std::uint32_t w = get_pixel(c, x, y);
            EXPECT_TRUE(w == dark0 || w == dark1) << x << "," << y;
        }
    }
}

// ---- Drill ----

Canvas raw_drill(std::uint32_t state, float phase) {
    // No outline is added, so pixels that the painter leaves alone stay 0 and can be tested as
    // empty.
    Canvas c(112, 64);
    paint_drill(c, state, phase);
    return c;
}

TEST(WorksDrill, WorkingAtPhaseZeroOnlyLightsTheLampAndShakes) {
    const Canvas idle = raw_drill(0, 0.0f);
    const Canvas start = raw_drill(1, 0.0f);
    // The first box is the lamp; the second, rows 18 to 20, is the edge that the shaking shifts.
    // Nothing else may differ at phase 0.
    EXPECT_TRUE(differ_only_within(idle, start, {{66, 6, 69, 10}, {24, 18, 65, 20}}));
    EXPECT_EQ(get_pixel(idle, 67, 8), solid(RAMPS[8][2]));
    EXPECT_EQ(get_pixel(start, 67, 8), solid(RAMPS[8][5]));
    // Column 30 is empty on row 18 and starts on row 19, while column 63 still has steel on row
    // 18.
    EXPECT_EQ(get_pixel(start, 30, 18), 0u);
    EXPECT_EQ(get_pixel(start, 63, 18), solid(RAMPS[7][2]));
    EXPECT_EQ(get_pixel(start, 30, 19), solid(RAMPS[0][5]));
    EXPECT_EQ(get_pixel(start, 30, 20), solid(RAMPS[0][5]));
    EXPECT_EQ(raw_drill(0, 0.7f), idle);
}

TEST(WorksDrill, OddStatesLightTheLampButStayAtRest) {
    const Canvas three = raw_drill(3, 0.6f);
    const Canvas idle = raw_drill(0, 0.0f);
    // State 3 lights the lamp through bit 0 but leaves the rest as in state 0, even at phase 0.6.
    // This differs from the buildings above, where state 2 keeps some parts moving.
    EXPECT_TRUE(differ_only_within(idle, three, {{66, 6, 69, 10}}));
    EXPECT_EQ(get_pixel(three, 67, 8), solid(RAMPS[8][5]));
}

TEST(WorksDrill, FixedPixels) {
    const Canvas c = raw_drill(1, 0.25f);
    EXPECT_EQ(get_pixel(c, 41, 23), solid(RAMPS[7][5]));
    // The window covers the lower rivet (the big gear then paints over that spot).
    EXPECT_NE(get_pixel(c, 41, 47), solid(RAMPS[7][5]));
    EXPECT_EQ(get_pixel(c, 27, 47), solid(RAMPS[7][5]));
    EXPECT_EQ(get_pixel(c, 30, 46), solid(hex(0x1b1417)));
    std::int32_t tip = 0;
    for (std::int32_t y = 0; y < 64; ++y) {
        tip += is_solid(get_pixel(c, 110, y)) ? 1 : 0;
        EXPECT_EQ(get_pixel(c, 111, y), 0u) << y;
    }
    // The bit ends in a tip three pixels high at column 110. Column 111 stays empty, which leaves
    // room for the outline that paint_building adds.
    EXPECT_EQ(tip, 3);
    for (std::int32_t x = 0; x < 112; ++x) {
        // The rows above the machine and the last row stay empty too, again for the outline.
        for (const std::int32_t y : {0, 1, 2, 3, 4, 63}) EXPECT_EQ(get_pixel(c, x, y), 0u) << x << "," << y;
    }
    // The small gear is solid; the big one shows open space between its spokes.
    EXPECT_TRUE(in_ramp(RAMPS[7], get_pixel(c, 54, 27)));
}

TEST(WorksDrill, TheThreadAdvancesAQuarterPeriodPerFrame) {
    const Canvas a = raw_drill(1, 0.0f);
    const Canvas b = raw_drill(1, 1.0f / 12.0f);
    // The first box holds the bit and the second the big gear. Each has to change on its own, so a
    // moving gear cannot hide a thread that stands still.
    EXPECT_TRUE(any_difference_within(a, b, {74, 13, 110, 55}));
    EXPECT_TRUE(any_difference_within(a, b, {28, 24, 52, 48}));
}

// ---- Assembly ----

TEST(WorksAssembly, WorkingAtPhaseZeroAddsTheDrillTheWeldAndTheHookGear) {
    const Canvas idle = paint_building(Kind::Assembly, 0, 0.0f);
    const Canvas start = paint_building(Kind::Assembly, 1, 0.0f);
    // The second box surrounds the hook at column 150, where the gear appears; the first covers
    // the drill and the weld. The trolley above them may not move yet.
    EXPECT_TRUE(differ_only_within(idle, start, {{61, 95, 174, 160}, {142, 94, 158, 112}}));
    // Idle: a plain hook under a chain of six links at column 150.
    EXPECT_EQ(get_pixel(idle, 150, 100), solid(RAMPS[7][4]));
    EXPECT_EQ(get_pixel(idle, 149, 103), solid(RAMPS[7][4]));
    EXPECT_EQ(get_pixel(idle, 144, 91), solid(RAMPS[3][3]));
}

TEST(WorksAssembly, WeldingFlashesTwoFramesOfThree) {
    const std::uint32_t white = solid(RAMPS[8][5]);
    // Phase 0.34 lies in frame 4, as 0.34 * 12 = 4.08, the second of its group of three and lit.
    // Frame 2, checked below, is the third of its group and dark.
    EXPECT_EQ(get_pixel(paint_building(Kind::Assembly, 1, 0.34f), 97, 123), white);
    EXPECT_TRUE(in_ramp(RAMPS[8], get_pixel(paint_building(Kind::Assembly, 1, 0.34f), 98, 124)));
    EXPECT_FALSE(in_ramp(RAMPS[8], get_pixel(paint_building(Kind::Assembly, 1, 2.0f / 12.0f), 98, 124)));
    // The sparks stay within columns 86..109 and rows 112..135 (the lantern aside).
    for (std::int32_t i = 0; i < 12; ++i) {
        const Canvas c = paint_building(Kind::Assembly, 1, static_cast<float>(i) / 12.0f);
        // The scan leaves out the rows above 34 and the columns from 185 on, where the lantern
        // would also count as white.
        for (std::int32_t y = 34; y < 168; ++y) {
            for (std::int32_t x = 0; x < 185; ++x) {
                if (get_pixel(c, x, y) != white) continue;
                EXPECT_TRUE(x >= 86 && x <= 109 && y >= 112 && y <= 135) << i << ": " << x << "," << y;
            }
        }
    }
}

// Halfway through the loop the trolley is at column 84 with 22 links; the hook gear hangs
// behind the displayed drill's bin, which covers its centre (84, 122).
TEST(WorksAssembly, AtHalfPhaseTheHookGearHangsBehindTheDrill) {
    const Canvas c = paint_building(Kind::Assembly, 1, 0.5f);
    EXPECT_EQ(get_pixel(c, 84, 93), solid(RAMPS[3][3]));
    EXPECT_EQ(get_pixel(c, 84, 94), solid(RAMPS[7][4]));
    // Twenty-two links from row 94 end on row 115, and the gear follows at 94 + 22 = 116. The
    // upper and lower ends of the chain have different shades.
    EXPECT_EQ(get_pixel(c, 84, 115), solid(RAMPS[7][2]));
    EXPECT_TRUE(in_ramp(item_ramp(mine_sim::Item::Gear), get_pixel(c, 84, 116)));
    EXPECT_EQ(get_pixel(c, 84, 117), solid(RAMPS[7][5]));
    EXPECT_EQ(get_pixel(c, 84, 122), solid(RAMPS[6][3]));
}

TEST(WorksAssembly, StateTwoMovesTheHallButNotTheRoofGear) {
    const Canvas one = paint_building(Kind::Assembly, 1, 0.3f);
    const Canvas two = paint_building(Kind::Assembly, 2, 0.3f);
    EXPECT_NE(one, two);
    // With bit 0 clear, only the roof gear within this box may look different from state 1 at the
    // same phase.
    EXPECT_TRUE(differ_only_within(one, two, {{100, 38, 132, 70}}));
    // The roof gear stays as it is at phase 0 and lies outside this box, while trolley, chain and
    // weld inside it go on with the phase.
    EXPECT_TRUE(differ_only_within(two, paint_building(Kind::Assembly, 1, 0.0f), {{40, 86, 180, 160}}));
}

// ---- Lab ----

TEST(WorksLab, BubblesRiseThroughTheFlask) {
    const float offsets[] = {0.2267204f, 0.03456664f, 0.59819365f, 0.18667978f, 0.92020863f, 0.6249279f};
    const std::int32_t columns[] = {55, 51, 51, 56, 54, 54};
    for (std::uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(hash01(603, i, 0), offsets[i]) << i;
        // The cast drops the fraction, so a column lies between 50 and 57; 8 times a hash below 1
        // never reaches 8.
        EXPECT_EQ(50 + static_cast<std::int32_t>(8.0f * hash01(603, i, 1)), columns[i]) << i;
    }
    const std::uint32_t bubble = solid(hex(0xc4ffe2));
    struct Px {
        std::int32_t x, y;
    };
    // The bubble of column 56 hides behind the mullion.
    const Px at_zero[] = {{55, 149}, {51, 151}, {51, 144}, {54, 140}, {54, 143}};
    // The rows of both tables fit 152 - 13 * t without its fraction, where t is the bubble's
    // offset plus the phase, wrapped at 1. Offset 0.2267 gives row 149 at phase 0 and, with t =
    // 0.7267, row 142 here. Offset 0.5982 wraps to 0.0982 and starts again near the bottom, on row
    // 150.
    const Px at_half[] = {{55, 142}, {51, 145}, {51, 150}, {54, 146}, {54, 150}};
    const Canvas zero = paint_building(Kind::Lab, 1, 0.0f);
    const Canvas half = paint_building(Kind::Lab, 1, 0.5f);
    for (const Px& p : at_zero) EXPECT_EQ(get_pixel(zero, p.x, p.y), bubble) << p.x << "," << p.y;
    for (const Px& p : at_half) EXPECT_EQ(get_pixel(half, p.x, p.y), bubble) << p.x << "," << p.y;
    // Bubble 3 would be at (56, 149) with its offset of 0.1867, but the wooden bar is painted over
    // it.
    EXPECT_EQ(get_pixel(zero, 56, 149), solid(RAMPS[6][2]));
}

TEST(WorksLab, LiquidRisesOverTheLoop) {
    // The tops fit a level of 2 + 8 * phase rows without the fraction, counted up from row 153.
    // Frame 5 gives 5.33, so five rows and a top of 154 - 5 = 149; frames 0 and 1 both give two
    // rows.
    const std::int32_t tops[] = {152, 152, 151, 150, 150, 149, 148, 148, 147, 146, 146, 145};
    const std::uint32_t liquid = solid(RAMPS[0][4]);
    const std::uint32_t vessel = solid(hex(0x2a4a52));
    for (std::int32_t i = 0; i < 12; ++i) {
        const Canvas c = paint_building(Kind::Lab, 1, static_cast<float>(i) / 12.0f);
        EXPECT_EQ(get_pixel(c, 81, tops[i]), liquid) << i;
        // The row above the liquid must still show the vessel, otherwise a level that is too high
        // would pass.
        EXPECT_EQ(get_pixel(c, 81, tops[i] - 1), vessel) << i;
        EXPECT_EQ(get_pixel(c, 81, 153), liquid) << i;
        EXPECT_EQ(get_pixel(c, 81, 154), vessel) << i;
    }
    const Canvas idle = paint_building(Kind::Lab, 0, 0.0f);
    // The resting vessel holds five rows, 149 to 153, as much as the working one does in frame 5.
    EXPECT_EQ(get_pixel(idle, 81, 149), liquid);
    EXPECT_EQ(get_pixel(idle, 81, 148), vessel);
}

// The saturated level fills the vessel's columns up to the top row, or leaves it empty.
TEST(WorksLab, PhasesFarOutsideTheLoopFillOrEmptyTheVessel) {
    const std::uint32_t liquid = solid(RAMPS[0][4]);
    const Canvas full = paint_building(Kind::Lab, 1, 1e30f);
    // Row 0 is the canvas edge, far above the vessel, so a saturated level runs on up to where the
    // canvas ends.
    EXPECT_EQ(get_pixel(full, 80, 0), liquid);
    EXPECT_EQ(get_pixel(full, 80, 153), liquid);
    const Canvas empty = paint_building(Kind::Lab, 1, -1e30f);
    // The row that holds liquid in each ordinary frame shows only the vessel here, so a far
    // negative level paints no row at all.
    EXPECT_EQ(get_pixel(empty, 80, 153), solid(hex(0x2a4a52)));
}

TEST(WorksLab, WindowGlowsOnlyWhileWorking) {
    const Canvas idle = paint_building(Kind::Lab, 0, 0.0f);
    const Canvas work = paint_building(Kind::Lab, 1, 0.0f);
    EXPECT_EQ(get_pixel(idle, 67, 146), solid(hex(0x12242b)));
    EXPECT_EQ(get_pixel(work, 67, 146), solid(hex(0x2f6f66)));
    // The glow does not reach this high: row 120 keeps the dark window colour even while the lab
    // works.
    EXPECT_EQ(get_pixel(work, 67, 120), solid(hex(0x12242b)));
    // The flame under the bulb, none at rest.
    EXPECT_TRUE(in_ramp(RAMPS[8], get_pixel(work, 53, 155)));
    EXPECT_FALSE(in_ramp(RAMPS[8], get_pixel(idle, 53, 155)));
}

TEST(WorksLab, StateTwoWorksButTheTelescopeRests) {
    const Canvas one = paint_building(Kind::Lab, 1, 0.25f);
    const Canvas two = paint_building(Kind::Lab, 2, 0.25f);
    EXPECT_NE(one, two);
    // The box holds the telescope, which needs bit 0 to turn; the window with its bubbles and
    // liquid has to be equal for states 1 and 2.
    EXPECT_TRUE(differ_only_within(one, two, {{68, 0, 110, 40}}));
    // Compared with rest, only the window may change, so in state 2 the telescope stands exactly
    // as it does when idle.
    EXPECT_TRUE(differ_only_within(two, paint_building(Kind::Lab, 0, 0.0f), {{36, 118, 97, 158}}));
}

}  // namespace
}  // namespace korvalde::art::works
