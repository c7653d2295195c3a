// Walking over the surface and moving through the shaft, galleries and up the stepladder.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "sim/mine_sim/miner/movement.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace {

using namespace mine_sim;

miner::Miner mover(float walk, float climb) {
    miner::Miner m;
    m.walk = walk;
    m.climb = climb;
    return m;
}

miner::Body at(float x, float y, float lift = 0.0f) {
    miner::Body b;
    b.x = x;
    b.y = y;
    b.lift = lift;
    return b;
}

// Seed 0's ground is flat at row 0 around the shaft.
const world::Terrain& flat() {
    static const world::Terrain terrain = world::new_terrain(0);
    return terrain;
}

TEST(MinerMovement, WalkingMovesByTheWalkStepAndArrivesInTheTickItReachesTheTarget) {
    const miner::Miner m = mover(2.1f, 1.7f);
    miner::Body b = at(-5.0f, 0.0f);
    const float d = 2.1f * 0.033333335f;
    int ticks = 0;
    bool arrived = false;
    while (!arrived && ticks < 1000) {
        const float before = b.x;
        arrived = miner::walk_step(b, flat(), m, 10.0f);
        ++ticks;
        EXPECT_EQ(b.x, before + std::min(d, std::max(-d, 10.0f - before)));
        EXPECT_EQ(arrived, b.x == 10.0f);
        EXPECT_EQ(b.y, 0.0f);
        EXPECT_EQ(b.facing, 1.0f);
        EXPECT_FALSE(b.climbing);
    }
    EXPECT_TRUE(arrived);
    EXPECT_EQ(ticks, 215);  // 15 tiles at 0.07 a tick
    EXPECT_TRUE(miner::walk_step(b, flat(), m, 10.0f));  // standing on the target
}

TEST(MinerMovement, WalkingLeftTurnsTheMinerAround) {
    const miner::Miner m = mover(2.1f, 1.7f);
    miner::Body b = at(0.0f, 0.0f);
    miner::walk_step(b, flat(), m, -8.5f);
    EXPECT_EQ(b.facing, -1.0f);
    EXPECT_LT(b.x, 0.0f);
}

enum class Stage { Climb, Gallery, Ladder, Surface };

// What a step did, judged from the body before and after it.
Stage classify(const miner::Body& before, const miner::Body& after) {
    if (after.lift != before.lift) return Stage::Ladder;
    if (after.y != before.y) return Stage::Climb;
    if (after.y == 0.0f) return Stage::Surface;
    return Stage::Gallery;
}

std::vector<Stage> stages_of(std::vector<Stage> steps) {
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    return steps;
}

TEST(MinerMovement, DownTheShaftAlongTheGalleryThenUpTheLadder) {
    const miner::Miner m = mover(2.1f, 1.7f);
    miner::Body b = at(1.0f, 0.0f);
    std::vector<Stage> steps;
    bool arrived = false;
    int ticks = 0;
    while (!arrived && ticks < 2000) {
        const miner::Body before = b;
        arrived = miner::climb_step(b, flat(), m, -3.5f, 6.0f, 1.44f);
        ++ticks;
        const Stage s = classify(before, b);
        steps.push_back(s);
        if (s == Stage::Climb) {
            EXPECT_EQ(b.x, 1.0f);  // y changes only in the middle of the shaft
            EXPECT_TRUE(b.climbing);
            const float d = 1.7f * 0.033333335f;
            EXPECT_EQ(b.y, before.y + std::min(d, std::max(-d, 6.0f - before.y)));
        } else {
            EXPECT_FALSE(b.climbing);
        }
        EXPECT_EQ(arrived, b.y == 6.0f && b.x == -3.5f && b.lift == 1.44f);
    }
    ASSERT_TRUE(arrived);
    EXPECT_EQ(stages_of(steps), (std::vector<Stage>{Stage::Climb, Stage::Gallery, Stage::Ladder}));
    EXPECT_EQ(b.facing, -1.0f);
}

TEST(MinerMovement, FromTheLadderToTheStoreTheMinerComesDownWalksToTheShaftClimbsAndWalksOn) {
    const miner::Miner m = mover(2.1f, 1.7f);
    miner::Body b = at(-3.5f, 6.0f, 1.44f);
    std::vector<Stage> steps;
    bool arrived = false;
    int ticks = 0;
    while (!arrived && ticks < 2000) {
        const miner::Body before = b;
        arrived = miner::walk_step(b, flat(), m, -8.5f);
        ++ticks;
        steps.push_back(classify(before, b));
    }
    ASSERT_TRUE(arrived);
    EXPECT_EQ(stages_of(steps), (std::vector<Stage>{Stage::Ladder, Stage::Gallery, Stage::Climb, Stage::Surface}));
    EXPECT_EQ(b.x, -8.5f);
    EXPECT_EQ(b.y, 0.0f);
    EXPECT_EQ(b.lift, 0.0f);
    EXPECT_FALSE(b.climbing);
}

TEST(MinerMovement, AMinerInAShallowDipWalksOnWhileOneInTheShaftClimbsOutFirst) {
    const miner::Miner m = mover(2.1f, 1.7f);
    miner::Body dip = at(-6.0f, 1.0f);
    miner::walk_step(dip, flat(), m, -8.5f);
    EXPECT_LT(dip.x, -6.0f);  // walks, and the feet follow the ground up
    EXPECT_LT(dip.y, 1.0f);

    miner::Body shaft = at(1.0f, 2.0f);
    EXPECT_FALSE(miner::walk_step(shaft, flat(), m, -8.5f));
    EXPECT_EQ(shaft.x, 1.0f);
    EXPECT_LT(shaft.y, 2.0f);
    EXPECT_TRUE(shaft.climbing);
}

TEST(MinerMovement, ASpeedThatIsNotANumberLeavesTheMinerStandingWithAFinitePosition) {
    const miner::Miner broken = mover(std::numeric_limits<float>::quiet_NaN(), -1.0f);
    miner::Body b = at(-5.0f, 0.0f);
    EXPECT_FALSE(miner::walk_step(b, flat(), broken, 10.0f));
    EXPECT_EQ(b.x, -5.0f);
    miner::Body down = at(1.0f, 0.0f);
    EXPECT_FALSE(miner::climb_step(down, flat(), broken, 1.0f, 6.0f, 0.0f));
    EXPECT_EQ(down.y, 0.0f);
}

}  // namespace
