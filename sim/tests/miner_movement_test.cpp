// Walking over the surface and moving through the shaft, galleries and up the stepladder.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "sim/mine_sim/miner/movement.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace {

using namespace mine_sim;

// Sets just the two speeds that the movement steps are tested with; the other fields keep their
// defaults.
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
    // Built on first use and shared by the tests of this file. It is const, so one test cannot
    // change the ground under another.
    static const world::Terrain terrain = world::new_terrain(0);
    return terrain;
}

TEST(MinerMovement, WalkingMovesByTheWalkStepAndArrivesInTheTickItReachesTheTarget) {
    const miner::Miner m = mover(2.1f, 1.7f);
    miner::Body b = at(-5.0f, 0.0f);
    // The distance of one tick: 2.1 tiles a second for a thirtieth of a second, about 0.07 tiles.
    const float d = 2.1f * 0.033333335f;
    int ticks = 0;
    bool arrived = false;
    // The tick cap ends the loop if the miner never arrives, so a broken step fails the checks
    // below instead of hanging the run.
    while (!arrived && ticks < 1000) {
        const float before = b.x;
        arrived = miner::walk_step(b, flat(), m, 10.0f);
        ++ticks;
        // The move is the remaining distance clamped to one step either way, so the last step
        // lands exactly on 10 and cannot overshoot. That is why arrival can be tested with float
        // equality.
        EXPECT_EQ(b.x, before + std::min(d, std::max(-d, 10.0f - before)));
        EXPECT_EQ(arrived, b.x == 10.0f);
        EXPECT_EQ(b.y, 0.0f);
        EXPECT_EQ(b.facing, 1.0f);
        EXPECT_FALSE(b.climbing);
    }
    EXPECT_TRUE(arrived);
    // 15 / 0.07 is about 214.3, so the 215th tick is the short one that arrives.
    EXPECT_EQ(ticks, 215);  // 15 tiles at 0.07 a tick
    EXPECT_TRUE(miner::walk_step(b, flat(), m, 10.0f));  // standing on the target
}

TEST(MinerMovement, WalkingLeftTurnsTheMinerAround) {
    const miner::Miner m = mover(2.1f, 1.7f);
    miner::Body b = at(0.0f, 0.0f);
    EXPECT_FALSE(miner::walk_step(b, flat(), m, -8.5f));
    EXPECT_EQ(b.facing, -1.0f);
    EXPECT_EQ(b.x, 0.0f - 2.1f * 0.033333335f);
}

enum class Stage { Climb, Gallery, Ladder, Surface };

// What a step did, judged from the body before and after it.
Stage classify(const miner::Body& before, const miner::Body& after) {
    // The order of these tests matters. A change of lift outranks a change of y, and a climb that
    // ends on row 0 still counts as Climb because y is compared before the surface is recognised.
    if (after.lift != before.lift) return Stage::Ladder;
    if (after.y != before.y) return Stage::Climb;
    if (after.y == 0.0f) return Stage::Surface;
    return Stage::Gallery;
}

// Collapses runs of equal neighbours, so {Climb, Climb, Gallery} becomes {Climb, Gallery}. A stage
// entered a second time later on stays in the list, which lets the tests catch a miner that goes
// back and forth.
std::vector<Stage> stages_of(std::vector<Stage> steps) {
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    return steps;
}

TEST(MinerMovement, DownTheShaftAlongTheGalleryThenUpTheLadder) {
    const miner::Miner m = mover(2.1f, 1.7f);
    // Starts in the middle of the shaft at x 1, so the first step can already climb without a walk
    // across the surface.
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
        // Arrival needs row, column and ladder height together; reaching the stand point with the
        // ladder still down is not enough.
        EXPECT_EQ(arrived, b.y == 6.0f && b.x == -3.5f && b.lift == 1.44f);
    }
    ASSERT_TRUE(arrived);
    EXPECT_EQ(stages_of(steps), (std::vector<Stage>{Stage::Climb, Stage::Gallery, Stage::Ladder}));
    // The walk along the gallery turned the miner left, and going up the ladder leaves that facing
    // alone.
    EXPECT_EQ(b.facing, -1.0f);
}

TEST(MinerMovement, FromTheLadderToTheStoreTheMinerComesDownWalksToTheShaftClimbsAndWalksOn) {
    const miner::Miner m = mover(2.1f, 1.7f);
    // Starts where the previous test ends, so the route is the same one backwards, followed by a
    // walk over the surface to x -8.5.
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

TEST(MinerMovement, ASpeedThatIsNotANumberLeavesTheMinerStandingWithAFinitePosition) {
    // One speed is not a number and the other is negative. Neither may reach the position: a NaN
    // in x would spread through each later step, and a negative climb would carry the miner away
    // from its target.
    const miner::Miner broken = mover(std::numeric_limits<float>::quiet_NaN(), -1.0f);
    miner::Body b = at(-5.0f, 0.0f);
    EXPECT_FALSE(miner::walk_step(b, flat(), broken, 10.0f));
    EXPECT_EQ(b.x, -5.0f);
    miner::Body down = at(1.0f, 0.0f);
    // The target column is the shaft's middle, where the body already stands, so this call depends
    // on the climbing speed and not on the broken walking speed.
    EXPECT_FALSE(miner::climb_step(down, flat(), broken, 1.0f, 6.0f, 0.0f));
    EXPECT_EQ(down.y, 0.0f);
}

// One step from a given body, and the body it must leave behind exactly.
struct OneStep {
    const char* what;
    bool walk;  // walk_step toward tx, else climb_step toward (tx, ty, tl)
    miner::Body from;
    float tx, ty, tl;
    miner::Body to;
    bool arrived;
};

// Copies the starting body and replaces just the five movement fields. Since the whole body is
// compared afterwards, a step that touched the phase or the swing would fail too.
miner::Body moved(miner::Body b, float x, float y, float lift, float facing, bool climbing) {
    b.x = x;
    b.y = y;
    b.lift = lift;
    b.facing = facing;
    b.climbing = climbing;
    return b;
}

TEST(MinerMovement, EachBranchOfTheTwoStepsMovesExactlyOneCoordinate) {
    const miner::Miner m = mover(2.1f, 1.7f);
    const float walk = 2.1f * 0.033333335f;
    const float climb = 1.7f * 0.033333335f;
    const miner::Body surface_ladder = at(-3.0f, 0.0f, 1.0f);
    // One row below the ground at x -6, away from the shaft. The step still walks left and raises
    // the feet in the same tick, so this row of the table changes x and y together.
    const miner::Body dip = at(-6.0f, 1.0f);
    const miner::Body shaft = at(1.0f, 2.0f);
    const miner::Body gallery = at(-3.5f, 6.0f);
    const miner::Body raised = at(-3.5f, 6.0f, 1.0f);
    // A full step of about 0.057 would take 1.4 to 1.457, past the wanted 1.44. The lift is cut
    // off at 1.44 and the step reports arrival at once.
    const miner::Body almost = at(-3.5f, 6.0f, 1.4f);
    // Walk rows leave ty and tl at 0 because walk_step takes a target column alone.
    const OneStep cases[] = {
        {"raised on the surface: the ladder comes down first", true, surface_ladder, -8.5f, 0, 0,
         moved(surface_ladder, -3.0f, 0.0f, 1.0f - climb, 1.0f, false), false},
        {"a shallow dip away from the shaft: walk on, the feet follow the ground", true, dip, -8.5f, 0, 0,
         moved(dip, -6.0f - walk, 1.0f - 0.13333334f, 0.0f, -1.0f, false), false},
        {"just below the surface in the shaft: climb out", true, shaft, -8.5f, 0, 0,
         moved(shaft, 1.0f, 2.0f - climb, 0.0f, 1.0f, true), false},
        {"in a gallery: walk to the shaft before climbing", true, gallery, -8.5f, 0, 0,
         moved(gallery, -3.5f + walk, 6.0f, 0.0f, 1.0f, false), false},
        {"on the surface away from the shaft, bound below: walk to the shaft", false, at(-5.0f, 0.0f), -3.5f, 6.0f,
         0.0f, moved(at(-5.0f, 0.0f), -5.0f + walk, 0.0f, 0.0f, 1.0f, false), false},
        {"on the target row but raised elsewhere: the ladder comes down first", false, raised, -2.5f, 6.0f, 0.5f,
         moved(raised, -3.5f, 6.0f, 1.0f - climb, 1.0f, false), false},
        {"raised on another row: the ladder comes down first", false, raised, 1.0f, 0.0f, 0.0f,
         moved(raised, -3.5f, 6.0f, 1.0f - climb, 1.0f, false), false},
        {"at the stand point: the ladder goes up", false, gallery, -3.5f, 6.0f, 1.44f,
         moved(gallery, -3.5f, 6.0f, climb, 1.0f, false), false},
        {"the ladder lands on its height: arrived in the same step", false, almost, -3.5f, 6.0f, 1.44f,
         moved(almost, -3.5f, 6.0f, 1.44f, 1.0f, false), true},
    };
    for (const OneStep& c : cases) {
        miner::Body b = c.from;
        const bool arrived = c.walk ? miner::walk_step(b, flat(), m, c.tx)
                                    : miner::climb_step(b, flat(), m, c.tx, c.ty, c.tl);
        EXPECT_EQ(arrived, c.arrived) << c.what;
        EXPECT_EQ(b, c.to) << c.what << ": x " << b.x << " y " << b.y << " lift " << b.lift;
    }
}

TEST(MinerMovement, TheFeetFollowTheGroundAtFourRowsASecond) {
    const miner::Miner m = mover(2.1f, 1.7f);
    miner::Body b = at(-6.0f, 1.0f);
    float y = 1.0f;
    for (int i = 0; i < 7; ++i) {
        miner::walk_step(b, flat(), m, -6.0f);  // standing on its target column
        // Subtracts step by step instead of multiplying by i, so the expected value gathers the
        // same rounding as the body and can be compared exactly.
        y = y - 0.13333334f;
        EXPECT_EQ(b.y, y) << i;
        EXPECT_EQ(b.x, -6.0f);
    }
    // Seven steps of 0.1333 rise 0.933, which leaves about 0.067, less than one step. The eighth
    // is cut short at the ground, and it is the one that reports arrival.
    EXPECT_TRUE(miner::walk_step(b, flat(), m, -6.0f));
    EXPECT_EQ(b.y, 0.0f);  // the last step lands on the ground, never below it
}

}  // namespace
