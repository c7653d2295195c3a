/*
 * Pins down how growth picks a tree's image and stump, and how a felled tree topples, fades and
 * disappears. Apart from the threshold table, the tests drive a TreeScene: its constructor runs
 * one frame so that the trees exist, then a test changes the stumps, the clock, the buildings or
 * the terrain, or writes a chop message, and calls frame() before it looks at the entities.
 * Regrowth comes from the Factory's stumps and the Clock, while a fall starts from a message, so
 * either can be tested without the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/korvalde/view/scenery/scenery_art.hpp"
#include "game/korvalde/view/scenery/trees.hpp"
#include "game/korvalde/view/scenery/vegetation.hpp"
#include "game/tests/view/view_fixture.hpp"
#include "sim/mine_sim/world/trees.hpp"

namespace {

using korvalde::view::scenery::Falling;
using korvalde::view::scenery::SceneryArt;
using korvalde::view::scenery::Sways;
using korvalde::view::scenery::Tree;
using korvalde::view::scenery::tree_stage;

// Seed 11 has trees at columns 15 and -14, the first on either side of the clearing.
constexpr std::uint64_t SEED = 11;

// Columns 0 .. 5 visible: groups -1 and 0 are built, the trees at -14 and 15 lie outside
// the view, so the sway leaves their middle frame alone.
struct TreeScene : view_test::SceneWorld {
    TreeScene() : SceneWorld(SEED) {
        view({{0.0f, -50.0f}, {191.0f, 50.0f}});
        frame();
    }
    // Finds a tree only while its group is built. ASSERT macros need a void function, so a missing
    // column records a failure and yields a default Entity.
    engine::Entity tree_at(std::int32_t column) {
        for (auto [e, tree] : world().query<const Tree>())
            if (tree.column == column) return e;
        ADD_FAILURE() << "no tree at " << column;
        return {};
    }
    const Tree& tree(engine::Entity e) { return *world().get<Tree>(e); }
    // Growth follows from the gap between the two ticks, so both are set together; the new stage
    // shows after the next frame().
    void felled_at(std::int32_t column, std::uint64_t tick_felled, std::uint64_t now) {
        factory().stumps[column] = tick_felled;
        world().resource_mut<mine_sim::Clock>().tick = now;
    }
    // Writes the message alone and leaves the stumps untouched, so the standing tree keeps its
    // stage while its copy falls.
    void chop(std::int32_t column, bool felled) {
        world().write_message(mine_sim::SimEvent{mine_sim::SimEvent::Chop{felled, column}});
    }
    std::vector<engine::Entity> falling() { return with<Falling>(); }
};

// Stages count down as the tree grows: 3 up to and including 0.15, 2 up to and including 0.5, 1
// below 1, and 0 once grown. Values on both sides of a limit catch a < swapped for <=.
TEST(TreeStages, GrowthThresholds) {
    struct {
        float growth;
        std::uint8_t stage;
    } cases[] = {{0.0f, 3}, {0.15f, 3}, {0.1501f, 2}, {0.5f, 2}, {0.5001f, 1}, {0.999f, 1}, {1.0f, 0}};
    for (const auto& c : cases) EXPECT_EQ(tree_stage(c.growth), c.stage) << c.growth;
}

TEST(TreeStages, AFelledTreeRegrowsThroughItsStages) {
    ASSERT_TRUE(mine_sim::world::natural_tree(SEED, 15));
    TreeScene scene;
    const engine::Entity e = scene.tree_at(15);
    const engine::Entity stump = scene.tree(e).stump;
    const auto& images = scene.world().resource<SceneryArt>().trees[scene.tree(e).variant];
    EXPECT_EQ(scene.tree(e).stage, 0);
    EXPECT_FALSE(scene.visible(stump));

    // Growth = ticks since the felling / 30 / 1500.
    struct {
        std::uint64_t age;  // ticks
        std::uint8_t stage;
        bool tree_shown;
        const engine::platform::ImageHandle* image;
        float divisor;
        bool stump_shown;
    } cases[] = {
        {6750, 3, false, &images.quarter, 4.0f, true},   // growth exactly 0.15: only the stump
        {22500, 2, true, &images.quarter, 4.0f, true},   // exactly 0.5: still the quarter image
        {22530, 1, true, &images.half, 2.0f, true},      // a second later: half size
        {45000, 0, true, &images.full, 1.0f, false},     // exactly 1: grown, the stump goes
    };
    for (const auto& c : cases) {
        // Felling at tick 1000 instead of 0 proves that age counts from the felling: taken from
        // tick 0, the first case would be 7750 / 45000 = 0.17 and already stage 2.
        scene.felled_at(15, 1000, 1000 + c.age);
        scene.frame();
        EXPECT_EQ(scene.tree(e).stage, c.stage) << c.age;
        EXPECT_EQ(scene.visible(e), c.tree_shown) << c.age;
        EXPECT_EQ(scene.visible(stump), c.stump_shown) << c.age;
        const auto& sprite = scene.sprite(e);
        EXPECT_EQ(sprite.image, *c.image) << c.age;
        // Frames shrink with the image: divisor 4 gives 32 x 48 px, and the third frame then spans
        // x 64 to 96. The sprite's rect and the size kept in Sways have to change together, or the
        // sway would cut its next frame from the wrong part of the image.
        const float w = 128.0f / c.divisor, h = 192.0f / c.divisor;
        EXPECT_EQ(sprite.rect, (engine::Rect{{2.0f * w, 0.0f}, {3.0f * w, h}})) << c.age;
        const auto& sways = *scene.world().get<Sways>(e);
        EXPECT_EQ(sways.frame_width, w) << c.age;
        EXPECT_EQ(sways.frame_height, h) << c.age;
    }
}

TEST(TreeStages, AnUnchangedStageLeavesTheSpriteAlone) {
    TreeScene scene;
    const engine::Entity e = scene.tree_at(15);
    scene.felled_at(15, 0, 30000);  // growth 2/3: half size
    scene.frame();
    ASSERT_EQ(scene.tree(e).stage, 1);
    // The sway's frame (here set by hand) survives while the stage holds.
    const engine::Rect leaning{{4.0f * 64.0f, 0.0f}, {5.0f * 64.0f, 96.0f}};
    scene.world().get_mut<view_test::Sprite>(e)->rect = leaning;
    // 31000 / 45000 is about 0.69, still between 0.5 and 1, so growth moves on while the stage
    // stays 1. Resetting the rect on every clock change would make a swaying tree jump back to its
    // middle frame.
    scene.world().resource_mut<mine_sim::Clock>().tick = 31000;
    scene.frame();
    EXPECT_EQ(scene.sprite(e).rect, leaning);
}

TEST(TreeStages, AStumpOnAPadStaysHiddenAndATreeUnderABuildingWithoutAStumpIsShown) {
    TreeScene scene;
    const engine::Entity e = scene.tree_at(15);
    // A building covering the column: without a stump the simulation still reports a grown tree.
    mine_sim::factory::Building lab;
    lab.id = 1;
    lab.kind = mine_sim::data::Kind::Lab;
    lab.place = mine_sim::factory::Place{mine_sim::factory::Place::Ground{15, 0}};
    lab.stage.value = mine_sim::factory::Stage::Ready{};
    scene.factory().buildings.push_back(lab);
    scene.frame();
    EXPECT_TRUE(scene.visible(e));
    // Felled: growth 0 under the building, so only the stump, which a pad hides.
    scene.factory().stumps[15] = 0;
    scene.frame();
    EXPECT_FALSE(scene.visible(e));
    EXPECT_TRUE(scene.visible(scene.tree(e).stump));
    mine_sim::world::add_pad(scene.terrain(), {15, 19, 0});
    scene.frame();  // the pad rebuilds the plants
    // The rebuild replaces the entities, so the tree and its stump must be looked up again by
    // column; e no longer stands for this tree.
    const engine::Entity rebuilt = scene.tree_at(15);
    EXPECT_FALSE(scene.visible(rebuilt));
    EXPECT_FALSE(scene.visible(scene.tree(rebuilt).stump));
}

TEST(FallingTrees, RightOfTheShaftFallClockwiseLeftOfItCounterClockwise) {
    ASSERT_TRUE(mine_sim::world::natural_tree(SEED, -14));
    TreeScene scene;
    const engine::Entity right = scene.tree_at(15);
    const engine::Entity left = scene.tree_at(-14);
    scene.chop(15, true);
    scene.chop(-14, true);
    scene.chop(15, false);  // an axe swing only
    scene.frame();
    const auto copies = scene.falling();
    ASSERT_EQ(copies.size(), 2u);
    const auto& art = scene.world().resource<SceneryArt>();
    // The copies come back in the order their chop messages were written, 15 before -14, and this
    // pairing relies on it.
    for (const auto& [copy, tree] : {std::pair{copies[0], right}, {copies[1], left}}) {
        EXPECT_EQ(scene.at(copy).x, scene.at(tree).x);
        EXPECT_EQ(scene.at(copy).y, scene.at(tree).y);
        EXPECT_EQ(scene.at(copy).z, scene.at(tree).z + 1.0f);
        EXPECT_EQ(scene.sprite(copy).image, art.trees[scene.tree(tree).variant].full);
        EXPECT_EQ(scene.sprite(copy).flip_x, scene.sprite(tree).flip_x);
        EXPECT_EQ(scene.sprite(copy).anchor, engine::platform::ANCHOR_BOTTOM_CENTER);
        // Without Tree the copy stays out of lookups such as tree_at, which would otherwise find
        // two trees in one column.
        EXPECT_FALSE(scene.world().has<Tree>(copy));
        EXPECT_FALSE(scene.world().has<Sways>(copy));
    }
    EXPECT_EQ(scene.world().get<Falling>(copies[0])->direction, -1.0f);
    EXPECT_EQ(scene.world().get<Falling>(copies[1])->direction, 1.0f);

    // The frame that spawned the copies added nothing to their age, so two quarter-second steps
    // give 0.5 s.
    scene.frame(0.25);
    scene.frame(0.25);
    // The angle grows with the cube of the elapsed share of 1.3 s, slow at first and then faster:
    // 0.5 / 1.3 is about 0.385, its cube 0.057, and 1.5 times that 0.085.
    const float t = 0.5f / 1.3f;
    EXPECT_FLOAT_EQ(scene.world().get<view_test::Transform>(copies[0])->rotation, -1.5f * t * t * t);
    EXPECT_FLOAT_EQ(scene.world().get<view_test::Transform>(copies[1])->rotation, 1.5f * t * t * t);
    EXPECT_EQ(scene.sprite(copies[0]).color.a, 1.0f);

    // Paused, the fall stands still.
    scene.world().resource_mut<engine::VirtualTime>().paused = true;
    scene.frame(0.25);
    EXPECT_FLOAT_EQ(scene.world().get<Falling>(copies[0])->age, 0.5f);
    scene.world().resource_mut<engine::VirtualTime>().paused = false;

    for (int i = 0; i < 5; ++i) scene.frame(0.25);  // age 1.75: lying, fading
    // Past 1.3 s the angle is held at 1.5; the cube left running would reach about 3.66 at this
    // age.
    EXPECT_FLOAT_EQ(scene.world().get<view_test::Transform>(copies[0])->rotation, -1.5f);
    EXPECT_NEAR(scene.sprite(copies[0]).color.a, 0.45f, 1e-5f);
    scene.frame(0.25);
    scene.frame(0.25);  // age 2.25: gone
    EXPECT_TRUE(scene.falling().empty());
}

TEST(FallingTrees, AFellingOutsideTheBuiltGroupsCopiesNothing) {
    TreeScene scene;
    std::optional<std::int32_t> far;
    // Starts well past column 15, the last one built for this view, so the felled column has no
    // Tree entity to copy.
    for (std::int32_t x = 200; !far; ++x)
        if (mine_sim::world::natural_tree(SEED, x)) far = x;
    scene.chop(*far, true);
    scene.frame();
    EXPECT_TRUE(scene.falling().empty());
}

}  // namespace
