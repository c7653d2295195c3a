/*
 * Checks how a miner's state becomes what is drawn: the frame in the strip, the load shown, the
 * pixel positions of sprite, lantern and ladder, and the depth. The cases fill in a Body and a
 * Previous position directly and call the functions without a world or systems. Positions go in as
 * tiles and rows, with rows counted downwards, and come out as pixels with y upwards, 32 px to a
 * tile. Frames and offsets are expected as literals, so a change to the strip's layout or to an
 * offset must be made here as well.
 */
#include "game/korvalde/view/actors/miner_pose.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/korvalde/art/people/ladder.hpp"
#include "game/korvalde/view/draw_order.hpp"

namespace {

namespace actors = korvalde::view::actors;
namespace z = korvalde::view::z;
using actors::Load;
using mine_sim::miner::Bag;
using mine_sim::miner::Body;
using mine_sim::miner::Phase;
using mine_sim::miner::Previous;

// Fields that are not set here keep Body's own defaults, so a case depends only on what it changes
// afterwards.
Body standing_at(float x, float y, Phase phase = {}) {
    Body b;
    b.x = x;
    b.y = y;
    b.phase = phase;
    return b;
}

// Only the column matters to the cases: a miner at x 4.5 is in the middle of column 4 and digs
// down, while one at x 5.3 is outside it and digs sideways.
Phase mining_column(std::int32_t column) { return Phase{Phase::Mining{{}, {column, 3}, 0.0f}}; }

TEST(MinerFrame, FollowsMovementLoadAndActivity) {
    struct Case {
        std::string what;
        Body body;
        Previous previous;
        Load load;
        double seconds;
        std::uint32_t id;
        std::uint32_t frame;
    };
    // The frame depends on both positions: the difference from the previous x makes it a walk, and
    // the distance along the ground picks the step.
    const auto walking = [](float from, float to, float facing) {
        Body b = standing_at(to, 0.0f);
        b.facing = facing;
        return std::pair{b, Previous{from, 0.0f}};
    };
    // Climbing steps follow the height, not the clock: y 3.0 gives 3.45, whose fraction 0.45 falls
    // in the second of four steps, so 32 + 1 = 33.
    const auto climbing = [](float y) {
        Body b = standing_at(0.5f, y);
        b.climbing = true;
        return b;
    };
    // The swing rows fit the fraction of 1.25 * swing + 0.067, cut into six steps. For 0.4 that is
    // 0.567, times 6 is 3.4, so step 3: frame 29 when digging down from 26, and 23 when digging
    // sideways from 20.
    const auto swinging = [](float x, Phase phase, float swing) {
        Body b = standing_at(x, 4.0f, phase);
        b.swing = swing;
        return b;
    };
    // One stride is 30 px and has eight steps: 0.133 * 8 = 1.07, so step 1. The load only changes
    // where the strides start: 4 with empty hands, 12 with a sack, 52 with a crate.
    const auto [walk, walk_prev] = walking(1.9f, 2.0f, 1.0f);     // frac(2 * 32 / 30) = 0.133: step 1
    const auto [back, back_prev] = walking(-1.9f, -2.0f, -1.0f);  // the same stride facing left
    Body lifted = walk;
    lifted.lift = 0.5f;  // stepping on the ladder is not walking
    // Standing has four breath frames: 1.2 s gives 0.54, times 4 is 2.16, so frame 2. The row at
    // 1.0e7 + 1.2 s must give the same frame; a float near that number steps by whole seconds and
    // would lose the 0.2, which is why the time has to stay a double until its fraction is taken.
    const std::vector<Case> cases = {
        {"standing, id 0 at 0 s", standing_at(0.0f, 0.0f), {}, Load::None, 0.0, 0, 0},
        {"standing breath moves with time", standing_at(0.0f, 0.0f), {}, Load::None, 1.2, 0, 2},    // 0.54
        {"standing breath out of step by id", standing_at(0.0f, 0.0f), {}, Load::None, 0.0, 1, 1},  // 0.37
        {"standing breath late in a long run", standing_at(0.0f, 0.0f), {}, Load::None, 1.0e7 + 1.2, 0, 2},
        {"walking", walk, walk_prev, Load::None, 0.0, 0, 5},
        {"walking left", back, back_prev, Load::None, 0.0, 0, 5},
        {"carrying a sack before carpentry", walk, walk_prev, Load::Sack, 0.0, 0, 13},
        {"carrying a crate after carpentry", walk, walk_prev, Load::Crate, 0.0, 0, 53},
        {"moving while lifted stands", lifted, walk_prev, Load::None, 0.0, 0, 0},
        {"climbing", climbing(3.0f), {0.5f, 2.9f}, Load::None, 0.0, 0, 33},  // frac(3.45) = 0.45
        {"climbing with a sack", climbing(3.0f), {0.5f, 2.9f}, Load::Sack, 0.0, 0, 37},
        {"climbing with a crate", climbing(3.0f), {0.5f, 2.9f}, Load::Crate, 0.0, 0, 61},
        {"climbing at the last step", climbing(0.86f), {}, Load::None, 0.0, 0, 35},  // frac(0.989)
        {"digging straight down at x 4.5",
         swinging(4.5f, mining_column(4), 0.0f),
         {4.5f, 4.0f},
         Load::None,
         0.0,
         0,
         26},
        {"digging down, later in the swing",
         swinging(4.5f, mining_column(4), 0.4f),
         {4.5f, 4.0f},
         Load::None,
         0.0,
         0,
         29},  // frac(0.567): step 3
        {"digging sideways at x 5.3", swinging(5.3f, mining_column(4), 0.0f), {5.3f, 4.0f}, Load::None, 0.0, 0, 20},
        {"digging sideways, later", swinging(5.3f, mining_column(4), 0.4f), {5.3f, 4.0f}, Load::None, 0.0, 0, 23},
        {"chopping",
         swinging(8.0f, Phase{Phase::Chopping{9, 1.0f}}, 0.7f),
         {8.0f, 4.0f},
         Load::None,
         0.0,
         0,
         45},  // frac(0.942): step 5
        {"building", swinging(8.0f, Phase{Phase::Build{3}}, 0.1f), {8.0f, 4.0f}, Load::None, 0.0, 0, 47},
        {"end of a swing wraps to its start",
         swinging(8.0f, Phase{Phase::Build{3}}, 0.79f),
         {8.0f, 4.0f},
         Load::None,
         0.0,
         0,
         46},  // frac(1.0545)
    };
    for (const Case& c : cases)
        EXPECT_EQ(actors::miner_frame(c.id, c.body, c.previous, c.load, c.seconds), c.frame) << c.what;
}

// Both conditions are needed: a phase that carries goods to a place, and a bag that is not empty.
// The last argument only chooses between sack and crate, so it cannot make an empty bag show a
// load.
TEST(MinerFrame, LoadShowsOnlyOnTheWayWithSomethingInTheBag) {
    Bag full;
    // A single stone is enough to count as loaded.
    full.items[mine_sim::Item::Stone] = 1;
    const Phase to_store{Phase::ToStore{}};
    const Phase deliver{Phase::Deliver{4}};
    EXPECT_EQ(actors::carried_load(full, to_store, false), Load::Sack);
    EXPECT_EQ(actors::carried_load(full, deliver, false), Load::Sack);
    EXPECT_EQ(actors::carried_load(full, to_store, true), Load::Crate);
    EXPECT_EQ(actors::carried_load(Bag{}, to_store, true), Load::None);
    EXPECT_EQ(actors::carried_load(full, mining_column(2), false), Load::None);
    EXPECT_EQ(actors::carried_load(full, Phase{Phase::Fetch{4, {}}}, true), Load::None);
}

TEST(MinerPlacement, WholePixelsBetweenTicks) {
    Body body = standing_at(2.0f, 1.0f);
    const Previous previous{1.0f, 0.5f};
    const auto at = actors::place_miner(3, body, previous, Load::None, 0.0, 0.5f);
    // Halfway: x 1.5 tiles = 48 px (+2 ahead), y 0.75 rows = -24 px (-5 below the feet).
    EXPECT_EQ(at.sprite, (engine::Vec3{50.0f, -29.0f, z::miner(3)}));
    // The lantern is 8 px ahead of the feet and 37 px above them: 48 + 8 = 56 and -24 + 37 = 13.
    EXPECT_EQ(at.lantern, (engine::Vec3{56.0f, 13.0f, z::HALO}));
    EXPECT_EQ(at.ladder, (engine::Vec3{48.0f, -24.0f, z::LADDER}));
    EXPECT_FALSE(at.flip);

    // 2.5 px rounds away from zero on both sides.
    for (const float sign : {1.0f, -1.0f}) {
        // 0.078125 tiles * 32 = 2.5 px. The ladder is compared because it has no facing offset, so
        // its x is the bare rounded position.
        const Body half = standing_at(sign * 0.078125f, 0.0f);
        const auto p = actors::place_miner(0, half, Previous{half.x, 0.0f}, Load::None, 0.0, 0.0f);
        EXPECT_EQ(p.ladder.x, sign * 3.0f);
    }
}

// At x 1 the feet are at 32 px. The sprite shifts by 2 px and the lantern by 8 px towards the
// facing side, giving 34 and 40 or 30 and 24. The frame number stays the same because the flip
// alone does the mirroring.
TEST(MinerPlacement, FacingLeftMirrorsAndShiftsSpriteAndLantern) {
    Body right = standing_at(1.0f, 2.0f);
    Body left = right;
    left.facing = -1.0f;
    const Previous previous{1.0f, 2.0f};
    const auto r = actors::place_miner(0, right, previous, Load::None, 0.0, 0.0f);
    const auto l = actors::place_miner(0, left, previous, Load::None, 0.0, 0.0f);
    EXPECT_FALSE(r.flip);
    EXPECT_TRUE(l.flip);
    EXPECT_EQ(r.sprite.x, 34.0f);
    EXPECT_EQ(l.sprite.x, 30.0f);
    EXPECT_EQ(r.lantern.x, 40.0f);
    EXPECT_EQ(l.lantern.x, 24.0f);
    EXPECT_EQ(l.frame, r.frame);

    // Seen from behind in the shaft: centred, whichever way the miner faced.
    left.climbing = true;
    const auto c = actors::place_miner(0, left, previous, Load::None, 0.0, 0.0f);
    EXPECT_EQ(c.sprite.x, 32.0f);
    EXPECT_EQ(c.lantern.x, 32.0f);
}

// The threshold applies to the rounded lift, so 1.6 px becomes 2 and stays hidden while 3.2 px
// becomes 3 and shows. The row count is kept between 1 and 64, even while the ladder is hidden.
TEST(MinerPlacement, LadderShowsFromThreePixelsOfLift) {
    struct Case {
        float lift;
        bool shown;
        float rows;
    } cases[] = {
        {0.0f, false, 1.0f}, {0.05f, false, 2.0f},  // 1.6 px rounds to 2
        {0.1f, true, 3.0f},                         // 3.2 px rounds to 3
        {1.0f, true, 32.0f}, {3.0f, true, 64.0f},   // 96 px, but the picture has 64 rows
    };
    for (const auto& c : cases) {
        Body body = standing_at(0.0f, 2.0f, mining_column(0));
        body.lift = c.lift;
        const auto at = actors::place_miner(0, body, Previous{0.0f, 2.0f}, Load::None, 0.0, 0.0f);
        EXPECT_EQ(at.ladder_shown, c.shown) << c.lift;
        EXPECT_EQ(at.ladder_rows, c.rows) << c.lift;
        const float lift = std::round(32.0f * c.lift);
        // The ladder hangs from the raised feet; the miner and its lantern are raised alike.
        EXPECT_EQ(at.ladder.y, -64.0f + lift) << c.lift;
        EXPECT_EQ(at.sprite.y, -64.0f + lift - 5.0f) << c.lift;
        EXPECT_EQ(at.lantern.y, -64.0f + lift + 37.0f) << c.lift;
    }
    // The placement uses constants for the ladder's size, so the painted picture must agree with
    // them or the visible rows would be cut from the wrong area.
    const auto ladder = korvalde::art::people::paint_ladder();
    EXPECT_EQ(static_cast<float>(ladder.width), actors::LADDER_WIDTH);
    EXPECT_EQ(static_cast<float>(ladder.height), actors::LADDER_HEIGHT);
}

// Ids are 0.01 apart, which gives neighbouring miners a fixed order. Unlimited, id 4500 would land
// at 5 + 45 = 50, so large ids up to the 32-bit maximum must still stay between the ladder and the
// shed front.
TEST(MinerDepth, StaysInsideTheMinersBand) {
    EXPECT_EQ(z::miner(0), 5.0f);
    EXPECT_FLOAT_EQ(z::miner(3), 5.03f);
    EXPECT_GT(z::miner(3), z::miner(2));
    EXPECT_LT(z::miner(3), z::GRASS_FRONT);
    for (const std::uint32_t id : {199u, 200u, 300u, 4500u, 10000u, 0xffffffffu}) {
        EXPECT_GT(z::miner(id), z::LADDER) << id;
        EXPECT_LT(z::miner(id), z::SHED_FRONT) << id;
    }
}

}  // namespace
