// The miner's side and back views, the walk cycle and the 64-frame strip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/people/climb.hpp"
#include "game/korvalde/art/people/ladder.hpp"
#include "game/korvalde/art/people/look.hpp"
#include "game/korvalde/art/people/person.hpp"
#include "game/korvalde/art/people/strip.hpp"
#include "game/korvalde/art/people/walk.hpp"
#include "game/korvalde/art/ramps.hpp"
#include "game/tests/art/pixel_checks.hpp"

namespace korvalde::art::people {
namespace {

using testing::OUTLINE_WORD;
using testing::count_of;
using testing::solid;

// #rrggbb as a solid pixel word.
std::uint32_t hex_colour(std::uint32_t rrggbb) { return solid(hex(rrggbb)); }

const std::uint32_t SOLE = hex(0x1a1114);

// Every pixel is transparent or solid, and every transparent pixel next to a painted one
// is the outline.
::testing::AssertionResult outlined(const Canvas& c) {
    for (std::int32_t y = 0; y < c.height; ++y) {
        for (std::int32_t x = 0; x < c.width; ++x) {
            const std::uint32_t w = get_pixel(c, x, y);
            if (!is_empty(w) && !is_solid(w)) {
                return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is translucent";
            }
        }
    }
    return testing::outlined(c);
}

Canvas frame_of(const Canvas& strip, std::uint32_t k) {
    return testing::frame_of(strip, static_cast<std::int32_t>(k), FRAME_SIZE);
}

bool sole_at(const Canvas& c, std::int32_t x0, std::int32_t row) {
    for (std::int32_t x = x0; x < x0 + 8; ++x) {
        if (get_pixel(c, x, row) != solid(SOLE)) return false;
    }
    return true;
}

Pose bare_pose() {
    Pose pose = strip_pose(0);
    pose.tool = NO_TOOL;
    return pose;
}

TEST(MinerStrip, IsSixtyFourFramesOfTheFramePainters) {
    const MinerLook look = miner_look(0x0125e917);
    const Canvas strip = miner_strip(look);
    ASSERT_EQ(strip.width, 4096);
    ASSERT_EQ(strip.height, 64);
    struct Walk {
        std::uint32_t first;
        bool carry;
        std::uint8_t load;
    };
    for (const Walk& w : {Walk{4, false, 0}, Walk{12, true, 1}, Walk{52, true, 2}}) {
        const auto frames = walk_frames(look, w.carry, w.load);
        for (std::uint32_t i = 0; i < WALK_FRAMES; ++i) EXPECT_EQ(frame_of(strip, w.first + i), frames[i]) << w.first + i;
    }
    const std::pair<std::uint32_t, std::uint8_t> climbs[] = {{32, 0}, {36, 1}, {60, 2}};
    for (const auto& [first, load] : climbs) {
        for (std::uint32_t step = 0; step < CLIMB_STEPS; ++step) {
            EXPECT_EQ(frame_of(strip, first + step), paint_climb_frame(look, step, load)) << first + step;
        }
    }
    for (const FrameRange range : {STANDING, MINING, MINING_HIGH, CHOPPING, BUILDING}) {
        for (std::uint32_t k = range.first; k < range.first + range.count; ++k) {
            EXPECT_EQ(frame_of(strip, k), paint_person(look, strip_pose(k))) << k;
        }
    }
}

TEST(MinerStrip, PosesOfTheStandingAndSwingFrames) {
    const Pose a = strip_pose(1);
    EXPECT_EQ(a.tool, TOOL_PICK);
    EXPECT_EQ(a.tool_angle, 64.0f);
    EXPECT_EQ(a.bob, 0.0f);
    EXPECT_EQ(a.front_hand, (Vec2{5.0f, 11.0f}));
    EXPECT_EQ(a.back_hand, (Vec2{-3.0f, 12.5f}));
    EXPECT_EQ(a.front_foot, (Vec2{3.5f, 0.0f}));
    const Pose b = strip_pose(2);
    EXPECT_EQ(b.bob, 0.8f);
    EXPECT_EQ(b.front_hand, (Vec2{5.0f, 12.0f}));
    EXPECT_EQ(b.back_hand, (Vec2{-3.0f, 13.5f}));

    struct Case {
        std::uint32_t frame;
        std::uint8_t tool;
        float angle, bob, lean, gaze;
    };
    const Case cases[] = {
        {20, TOOL_PICK, -58.0f, 0.0f, 0.5f, 0.0f},     {22, TOOL_PICK, -138.0f, -0.8f, -2.0f, 0.0f},
        {25, TOOL_PICK, -12.0f, 1.4f, 3.2f, 0.0f},     {26, TOOL_PICK, -30.0f, 0.8f, 0.0f, 1.5f},
        {31, TOOL_PICK, -70.0f, -0.4f, 0.6f, 1.5f},    {40, TOOL_AXE, -40.0f, 0.0f, 0.0f, 0.0f},
        {44, TOOL_AXE, -4.0f, 1.4f, 3.4f, 0.0f},       {46, TOOL_HAMMER, -40.0f, 0.0f, 0.5f, 0.0f},
        {50, TOOL_HAMMER, 14.0f, 1.6f, 2.4f, 0.0f},    {51, TOOL_HAMMER, 2.0f, 1.2f, 2.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const Pose p = strip_pose(c.frame);
        EXPECT_EQ(p.tool, c.tool) << c.frame;
        EXPECT_EQ(p.tool_angle, c.angle) << c.frame;
        EXPECT_EQ(p.bob, c.bob) << c.frame;
        EXPECT_EQ(p.lean, c.lean) << c.frame;
        EXPECT_EQ(p.gaze, c.gaze) << c.frame;
        EXPECT_EQ(p.front_foot, (Vec2{6.0f, 0.0f})) << c.frame;
        EXPECT_EQ(p.back_foot, (Vec2{-5.5f, 0.0f})) << c.frame;
        // Both hands on the handle, the front one further along it.
        const float a = c.angle * (3.1415927f / 180.0f);
        EXPECT_NEAR(p.front_hand.x, 8.5f * std::cos(a), 1e-5f) << c.frame;
        EXPECT_NEAR(p.front_hand.y, 2.0f + 8.5f * std::sin(a), 1e-5f) << c.frame;
        EXPECT_NEAR(p.back_hand.x, 1.0f + 4.5f * std::cos(a), 1e-5f) << c.frame;
        EXPECT_NEAR(p.back_hand.y, 4.0f + 4.5f * std::sin(a), 1e-5f) << c.frame;
    }
}

TEST(MinerStrip, EveryFrameIsOutlinedAndSolid) {
    for (const std::uint32_t look : {0x00000000u, 0x0238b4f5u, 0x02ffffffu}) {
        const std::vector<Canvas> frames = miner_frames(miner_look(look));
        ASSERT_EQ(frames.size(), STRIP_FRAMES);
        for (std::uint32_t k = 0; k < STRIP_FRAMES; ++k) {
            EXPECT_EQ(frames[k].width, 64);
            EXPECT_EQ(frames[k].height, 64);
            EXPECT_TRUE(outlined(frames[k])) << std::hex << look << std::dec << " frame " << k;
        }
    }
    EXPECT_TRUE(outlined(paint_ladder()));
}

TEST(MinerWalk, FeetOfTheCycle) {
    struct Case {
        std::uint32_t frame;
        bool carry;
        Vec2 front, back;
    };
    const Case cases[] = {
        {0, false, {7.5f, 0.0f}, {-7.5f, 0.0f}},   // front foot ahead on the ground
        {0, true, {6.0f, 0.0f}, {-6.0f, 0.0f}},    // a shorter stride under a load
        {2, false, {0.0f, 0.0f}, {0.0f, -4.5f}},   // back foot lifted as it swings through
        {4, false, {-7.5f, 0.0f}, {7.5f, 0.0f}},
        {6, true, {0.0f, -4.5f}, {0.0f, 0.0f}},    // front foot lifted
    };
    for (const Case& c : cases) {
        const Pose p = walk_pose(c.frame, c.carry, 0);
        EXPECT_NEAR(p.front_foot.x, c.front.x, 1e-5f) << c.frame << c.carry;
        EXPECT_NEAR(p.front_foot.y, c.front.y, 1e-5f) << c.frame << c.carry;
        EXPECT_NEAR(p.back_foot.x, c.back.x, 1e-5f) << c.frame << c.carry;
        EXPECT_NEAR(p.back_foot.y, c.back.y, 1e-5f) << c.frame << c.carry;
        EXPECT_EQ(p.tool, NO_TOOL);
    }
    const Pose carrying = walk_pose(0, true, 1);
    EXPECT_EQ(carrying.load, 1);
    EXPECT_EQ(carrying.front_hand, (Vec2{1.0f, 2.0f}));
    EXPECT_EQ(carrying.back_hand, (Vec2{-1.0f, 4.0f}));
    EXPECT_NEAR(carrying.bob, 0.9f + 1.2f, 1e-6f);
    // The arms swing against the legs.
    const Pose free = walk_pose(0, false, 0);
    EXPECT_NEAR(free.front_hand.x, -5.0f, 1e-6f);
    EXPECT_NEAR(free.back_hand.x, 7.0f, 1e-6f);

    // Frame 0's front boot: its sole on row 59, from column trunc(37.5 - 3).
    const auto frames = walk_frames(miner_look(0), false, 0);
    EXPECT_TRUE(sole_at(frames[0], 34, 59));
}

TEST(MinerClimb, BootsAndHandsAlternate) {
    const MinerLook look = miner_look(0);
    // The left sole starts at column 23, the right one at 32; a boot at height d has its
    // sole on row d - 1 (the rounded-down height).
    const Canvas step1 = paint_climb_frame(look, 1, 0);  // left boot at 58, right at 51
    EXPECT_TRUE(sole_at(step1, 23, 57));
    EXPECT_FALSE(sole_at(step1, 32, 57));
    const Canvas step3 = paint_climb_frame(look, 3, 0);  // mirrored
    EXPECT_TRUE(sole_at(step3, 32, 57));
    EXPECT_FALSE(sole_at(step3, 23, 57));
    for (const std::uint32_t step : {0u, 2u}) {  // both at 54.5
        const Canvas c = paint_climb_frame(look, step, 0);
        EXPECT_TRUE(sole_at(c, 23, 53)) << step;
        EXPECT_TRUE(sole_at(c, 32, 53)) << step;
        EXPECT_FALSE(sole_at(c, 23, 57)) << step;
    }
    EXPECT_EQ(paint_climb_frame(look, 0, 0), paint_climb_frame(look, 2, 0));
    // The high hand is the one above the low foot's side: skin reaches row 21 only there.
    const auto skin_in = [&look](const Canvas& c, std::int32_t x0, std::int32_t x1, std::int32_t row) {
        for (std::int32_t x = x0; x <= x1; ++x) {
            for (const Rgb& s : look.skin) {
                if (get_pixel(c, x, row) == solid(s)) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(skin_in(step1, 36, 42, 32));   // right hand low at 33
    EXPECT_FALSE(skin_in(step1, 22, 28, 32));  // left hand high at 23
    EXPECT_TRUE(skin_in(step3, 22, 28, 32));
    EXPECT_FALSE(skin_in(step3, 36, 42, 32));
}

TEST(MinerPerson, BeltFollowsTheBody) {
    // Standing, the belt row is trunc(45.5 - 2) = 43; a broader build widens the body by a
    // column on each side, so the belt reaches column 24 only then.
    Pose pose = bare_pose();
    pose.front_hand = {5.0f, 0.0f};  // the arm clear of the belt
    for (const std::uint32_t word : {0x00000000u, 0x02000000u}) {
        const Canvas c = paint_person(miner_look(word), pose);
        const bool broad = word != 0;
        EXPECT_EQ(get_pixel(c, 25, 43), hex_colour(0x362220)) << broad;
        EXPECT_EQ(get_pixel(c, 25, 44), hex_colour(0x734d32)) << broad;
        EXPECT_EQ(get_pixel(c, 24, 43), (broad ? hex_colour(0x362220) : OUTLINE_WORD)) << broad;
        EXPECT_EQ(get_pixel(c, 24, 44) == hex_colour(0x734d32), broad) << broad;
        // (32, 44) lies under the front leg.
        for (const auto& [x, y] : {std::pair{32, 43}, {33, 43}, {33, 44}}) {
            EXPECT_EQ(get_pixel(c, x, y), hex_colour(0xd3ac4d)) << broad << " " << x << "," << y;
        }
    }
}

TEST(MinerPerson, GazeRaisesEyeAndNoseButNotTheMouth) {
    const MinerLook plain = miner_look(0x200000);  // a plain mouth
    Pose pose = bare_pose();
    // Head centre (31.4, 26.8): X = 31, Y = 27.
    const Canvas ahead = paint_person(plain, pose);
    EXPECT_EQ(get_pixel(ahead, 34, 27), hex_colour(0x140e16));
    EXPECT_EQ(get_pixel(ahead, 34, 28), hex_colour(0x140e16));
    EXPECT_EQ(get_pixel(ahead, 35, 27), hex_colour(0xf4ead8));
    EXPECT_EQ(get_pixel(ahead, 37, 28), solid(plain.skin[4]));
    EXPECT_EQ(get_pixel(ahead, 37, 29), solid(plain.skin[3]));
    for (std::int32_t x = 34; x <= 36; ++x) EXPECT_EQ(get_pixel(ahead, x, 31), solid(plain.skin[2])) << x;

    // Gaze 1.5 lifts the head by 0.45 (Y becomes 26) and the eye and nose one row more;
    // the eye's upper pixel and its highlight then sit under the brim.
    pose.gaze = 1.5f;
    const Canvas up = paint_person(plain, pose);
    EXPECT_EQ(get_pixel(up, 34, 26), hex_colour(0x140e16));
    EXPECT_EQ(get_pixel(up, 34, 25), solid(plain.helmet[1]));
    EXPECT_EQ(get_pixel(up, 37, 26), solid(plain.skin[4]));
    EXPECT_EQ(get_pixel(up, 37, 27), solid(plain.skin[3]));
    for (std::int32_t x = 34; x <= 36; ++x) EXPECT_EQ(get_pixel(up, x, 30), solid(plain.skin[2])) << x;
}

TEST(MinerPerson, ToolAndLoadCodes) {
    const MinerLook look = miner_look(0);
    Pose pose = strip_pose(46);
    const Canvas hammer = paint_person(look, pose);
    pose.tool = 7;
    EXPECT_EQ(paint_person(look, pose), hammer);
    pose.tool = TOOL_AXE;
    EXPECT_NE(paint_person(look, pose), hammer);

    // No tool: no handle wood and no steel head (the belt shares wood shades 1 and 3, the
    // lamp housing steel shade 2).
    pose.tool = NO_TOOL;
    const Canvas bare = paint_person(look, pose);
    std::size_t handle = 0;
    for (const std::size_t shade : {0u, 2u, 4u, 5u}) {
        EXPECT_EQ(count_of(bare, RAMPS[row::WOOD][shade]), 0u) << shade;
        handle += count_of(hammer, RAMPS[row::WOOD][shade]);
    }
    EXPECT_GT(handle, 0u);
    for (const std::size_t shade : {0u, 1u, 3u, 4u, 5u}) EXPECT_EQ(count_of(bare, RAMPS[row::STEEL][shade]), 0u);

    pose = bare_pose();
    pose.load = 9;
    const Canvas pack_9 = paint_person(look, pose);
    pose.load = LOAD_PACK;
    EXPECT_EQ(paint_person(look, pose), pack_9);
    EXPECT_GT(count_of(pack_9, hex(0x966b42)), 0u);  // the frame's posts
    pose.load = LOAD_SACK;
    const Canvas sack = paint_person(look, pose);
    EXPECT_EQ(count_of(sack, hex(0x966b42)), 0u);
    EXPECT_GT(count_of(sack, SACK_RAMP[1]), 0u);
    pose.load = LOAD_NONE;
    EXPECT_EQ(count_of(paint_person(look, pose), SACK_RAMP[1]), 0u);
}

TEST(MinerPerson, ExtremePosesOnlyLosePixels) {
    Pose pose = strip_pose(22);
    pose.lean = 1e6f;
    pose.bob = -1e6f;
    pose.front_hand = {std::nanf(""), 3.0f};
    pose.gaze = 1e9f;
    const Canvas c = paint_person(miner_look(0x12345678), pose);
    EXPECT_EQ(c.width, 64);
    EXPECT_TRUE(outlined(c));
}

TEST(MinerLoads, PackFrameBoardsAndPosts) {
    Canvas c(40, 40);
    paint_load(LOAD_PACK, c, 20.0f, 20.0f);
    const Ramp& plank = item_ramp(mine_sim::Item::Plank);
    // Boards on rows 10 .. 29: a light top row and a dark bottom row every five.
    for (std::int32_t j = 0; j < 20; ++j) {
        const std::size_t shade = j % 5 == 0 ? 4 : (j % 5 == 4 ? 0 : 3);
        EXPECT_EQ(get_pixel(c, 20, 10 + j), solid(plank[shade])) << j;
    }
    for (std::int32_t y = 6; y <= 31; ++y) {
        EXPECT_EQ(get_pixel(c, 12, y), hex_colour(0x966b42)) << y;
        EXPECT_EQ(get_pixel(c, 13, y), hex_colour(0x523527)) << y;
        EXPECT_EQ(get_pixel(c, 27, y), hex_colour(0x966b42)) << y;
        EXPECT_EQ(get_pixel(c, 28, y), hex_colour(0x523527)) << y;
    }
    EXPECT_TRUE(is_empty(get_pixel(c, 12, 5)));
    EXPECT_TRUE(is_empty(get_pixel(c, 12, 32)));
}

}  // namespace
}  // namespace korvalde::art::people
