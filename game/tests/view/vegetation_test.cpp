/*
 * Checks which plants a column gets and how the scenery turns such plans into entities. The first
 * two tests call plan_column on a bare terrain; the others set a view on a SceneWorld, run a frame
 * and query what was built. Plants are built and dropped in groups of 16 columns as the view
 * moves, and a new pad or a replaced world rebuilds them. The trees follow from the seed, so the
 * expected columns can be worked out with natural_tree, provided that it gets the same seed as the
 * terrain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "game/korvalde/view/scenery/scenery_art.hpp"
#include "game/korvalde/view/scenery/trees.hpp"
#include "game/korvalde/view/scenery/vegetation.hpp"
#include "game/tests/view/view_fixture.hpp"
#include "sim/mine_sim/world/surface.hpp"
#include "sim/mine_sim/world/trees.hpp"

namespace {

using korvalde::view::scenery::column_mirrored;
using korvalde::view::scenery::plan_column;
using korvalde::view::scenery::PlantKind;
using korvalde::view::scenery::PlantPlan;
using korvalde::view::scenery::Sways;
using korvalde::view::scenery::Tree;

bool has(const std::vector<PlantPlan>& plants, PlantKind kind) {
    return std::any_of(plants.begin(), plants.end(), [&](const PlantPlan& p) { return p.kind == kind; });
}

TEST(Vegetation, Seed42PlantsByColumn) {
    const auto terrain = mine_sim::world::new_terrain(42);
    // Left empty, so that no stump or building affects tree_at and its answer at tick 0 depends on
    // the seed and column alone.
    const mine_sim::factory::Factory factory;
    int trees = 0;
    for (std::int32_t x = -400; x <= 400; ++x) {
        const auto plants = plan_column(terrain, x);
        // The choppable trees are exactly the simulation's.
        EXPECT_EQ(has(plants, PlantKind::Tree), mine_sim::world::tree_at(factory, 42, x, 0).has_value()) << x;
        trees += has(plants, PlantKind::Tree);
        // The clearing is nested: nothing grows at -1 .. 2, while background trees, bushes and
        // choppable trees each keep a wider gap of their own. Column 5, for example, may hold
        // grass or a background tree but no bush or tree.
        if (x >= -1 && x <= 2) {
            EXPECT_TRUE(plants.empty()) << x;
        }
        if (x >= -13 && x <= 14) {
            EXPECT_FALSE(has(plants, PlantKind::Tree)) << x;
        }
        if (x >= -10 && x <= 10) {
            EXPECT_FALSE(has(plants, PlantKind::Bush)) << x;
        }
        if (x >= -2 && x <= 3) {
            EXPECT_FALSE(has(plants, PlantKind::BackgroundTree)) << x;
        }
        // The decisions come in a fixed order; a tree's stump follows it when spawned.
        for (std::size_t i = 1; i < plants.size(); ++i) EXPECT_LT(plants[i - 1].kind, plants[i].kind) << x;
    }
    // Guards against a planner and a simulation that agree only because neither has trees.
    EXPECT_GT(trees, 40);
}

TEST(Vegetation, PlantPlanValues) {
    const auto terrain = mine_sim::world::new_terrain(42);
    for (std::int32_t x = -200; x <= 200; ++x) {
        for (const PlantPlan& p : plan_column(terrain, x)) {
            // The depth bands do not overlap: background trees lie below -29, trees from -25 to
            // just under -24, bushes at -22, and grass at -11 or 8. A value moved across a band
            // would change which plants cover which.
            switch (p.kind) {
                case PlantKind::BackgroundTree:
                    EXPECT_GE(p.z, -30.0f);
                    EXPECT_LT(p.z, -29.0f);
                    EXPECT_EQ(p.tint, 0.42f);
                    EXPECT_EQ(p.sink, 12.0f);
                    EXPECT_LT(p.variant, 9u);
                    break;
                case PlantKind::Tree:
                    EXPECT_GE(p.z, -25.0f);
                    EXPECT_LT(p.z, -24.0f);
                    EXPECT_EQ(p.sink, 5.0f);
                    // natural_tree gives the trunk's offset as a fraction of a 32 px column, so
                    // 0.25 would mean dx = 8. The dereference relies on a Tree being planned only
                    // where that value exists.
                    EXPECT_EQ(p.dx, 32.0f * *mine_sim::world::natural_tree(42, x)) << x;
                    break;
                case PlantKind::Bush:
                    EXPECT_EQ(p.z, -22.0f);
                    EXPECT_LT(p.variant, 4u);
                    break;
                case PlantKind::Grass:
                    EXPECT_TRUE(p.z == 8.0f || p.z == -11.0f);
                    EXPECT_EQ(p.sink, 3.0f);
                    EXPECT_LT(p.dx, 30.0f);
                    break;
            }
        }
    }
}

// Trees and their stumps as the scenery built them, by column.
std::map<std::int32_t, Tree> built_trees(view_test::SceneWorld& scene) {
    std::map<std::int32_t, Tree> out;
    for (auto [e, tree] : scene.world().query<const Tree>()) {
        // emplace keeps the first entry for a column, so a second tree there would vanish from the
        // map unnoticed without this check.
        EXPECT_FALSE(out.contains(tree.column)) << tree.column;
        out.emplace(tree.column, tree);
    }
    return out;
}

TEST(Vegetation, TreesStandOnTheGroundAtTheSimulationsColumns) {
    view_test::SceneWorld scene;
    // The view's edges at 1200 and 2640 px are 37.5 and 82.5 columns. With the margin of 6 the
    // range is 31 .. 88, which begins in group 1 and ends in group 5.
    scene.view(view_test::view_at(32.0f * 60.0f, 0.0f));  // columns 37 .. 82 visible
    scene.frame();
    const auto trees = built_trees(scene);
    // Groups 1 .. 5 (columns 16 .. 95) are built: 31 - 6 .. 82 + 6.
    std::set<std::int32_t> want;
    for (std::int32_t x = 16; x <= 95; ++x)
        if (mine_sim::world::natural_tree(42, x)) want.insert(x);
    std::set<std::int32_t> got;
    for (const auto& [x, tree] : trees) got.insert(x);
    EXPECT_EQ(got, want);
    ASSERT_FALSE(want.empty());

    const auto& terrain = scene.world().resource<mine_sim::world::Terrain>();
    for (auto [e, tree, sprite, t, sways] :
         scene.world().query<const Tree, const view_test::Sprite, const view_test::Transform, const Sways>()) {
        const float o = *mine_sim::world::natural_tree(42, tree.column);
        // The offset is added before rounding, so the trunk stands on a whole pixel. The ground
        // height below is sampled at this rounded position; using the exact one could put the feet
        // a pixel off on a slope.
        const float px = std::round(32.0f * static_cast<float>(tree.column) + 32.0f * o);
        EXPECT_EQ(t.translation.x, px);
        // Feet 5 px below the ground line, hidden by the terrain in front.
        EXPECT_EQ(t.translation.y, -std::round(32.0f * mine_sim::world::surface_height(terrain, px / 32.0f)) - 5.0f);
        EXPECT_EQ(sprite.anchor, engine::platform::ANCHOR_BOTTOM_CENTER);
        EXPECT_EQ(sprite.flip_x, column_mirrored(42, tree.column));
        EXPECT_EQ(sways.phase, 0.011f * px);
        // Only the vertical part of the rect is fixed here. These trees may be in view, where the
        // sway chooses the frame along x.
        EXPECT_EQ(sprite.rect->min.y, 0.0f);
        EXPECT_EQ(sprite.rect->height(), 192.0f);  // a full-grown tree
        // The stump waits hidden until the tree is felled.
        ASSERT_TRUE(scene.world().alive(tree.stump));
        EXPECT_FALSE(scene.visible(tree.stump));
        // Puts the stump between the tree band, which ends below -24, and the bushes at -22.
        EXPECT_EQ(scene.at(tree.stump).z, -23.5f);
    }
}

// A group is built as soon as the range touches it but dropped only when more than two groups
// away, so a view moving back and forth over a border does not rebuild plants each time.
TEST(Vegetation, GroupsAreBuiltNearTheViewAndDroppedTwoGroupsBeyond) {
    view_test::SceneWorld scene;
    const auto groups_with_plants = [&] {
        std::set<std::int32_t> g;
        for (auto [e, sways, t] : scene.world().query<const Sways, const view_test::Transform>())
            g.insert(static_cast<std::int32_t>(std::floor(t.translation.x / 32.0f / 16.0f)));
        return g;
    };
    // Columns 0 .. 40 visible: with 6 columns of margin -6 .. 46, groups -1 .. 2.
    scene.view({{0.0f, -100.0f}, {1311.0f, 100.0f}});
    scene.frame();
    std::set<std::int32_t> g = groups_with_plants();
    EXPECT_TRUE(g.contains(2));
    EXPECT_FALSE(g.contains(3));
    // Columns up to 42 visible: the range reaches column 48, the first of group 3.
    scene.view({{0.0f, -100.0f}, {1312.0f + 32.0f, 100.0f}});
    scene.frame();
    EXPECT_TRUE(groups_with_plants().contains(3));
    EXPECT_TRUE(groups_with_plants().contains(-1));
    // Columns 70 .. 82 visible, range 64 .. 88, groups 4 .. 5: groups more than two outside
    // (-1 .. 1) go, 2 and 3 stay.
    scene.view({{4.0f * 512.0f + 200.0f, -100.0f}, {4.0f * 512.0f + 600.0f, 100.0f}});
    scene.frame();
    g = groups_with_plants();
    EXPECT_FALSE(g.contains(-1));
    EXPECT_FALSE(g.contains(0));
    EXPECT_FALSE(g.contains(1));
    EXPECT_TRUE(g.contains(2));
    EXPECT_TRUE(g.contains(3));
    EXPECT_TRUE(g.contains(4));
    EXPECT_TRUE(g.contains(5));
}

TEST(Vegetation, AViewFarOutStaysWithinTheColumnRange) {
    // Columns beyond the 32-bit range are held at its end; the last group ends at its last column.
    view_test::SceneWorld scene;
    // 1.0e11 px is column 3.125e9, beyond the largest 32-bit column, 2147483647.
    scene.view({{1.0e11f, -100.0f}, {1.0e11f + 1440.0f, 100.0f}});
    scene.frame();
    // The bound is 2147483600, the first column of the last three groups, so a column that wrapped
    // round to a negative number would fail.
    for (auto [e, tree] : scene.world().query<const Tree>()) EXPECT_GE(tree.column, 2147483647 - 16 * 3 + 1);
    scene.view({{-1.0e11f, -100.0f}, {-1.0e11f + 1440.0f, 100.0f}});
    scene.frame();
    // Written as -2147483647 - 1 because 2147483648 does not fit an int. Trees left over from the
    // view at the other end would fail here too.
    for (auto [e, tree] : scene.world().query<const Tree>()) EXPECT_LE(tree.column, -2147483647 - 1 + 16 * 3);
}

TEST(Vegetation, StayingInViewSpawnsNothingNew) {
    view_test::SceneWorld scene;
    scene.view(view_test::view_at(800.0f, 0.0f));
    scene.frame();
    const auto first = scene.with<Sways>();
    // Both views need the same groups: columns 2 .. 47 and then 3 .. 48 give ranges -4 .. 53 and
    // -3 .. 54, both in groups -1 .. 3. Equal lists therefore mean that the same entities lived
    // on.
    scene.view(view_test::view_at(830.0f, 0.0f));
    scene.frame();
    scene.frame();
    EXPECT_EQ(scene.with<Sways>(), first);
}

TEST(Vegetation, ANewPadRebuildsThePlantsAroundIt) {
    view_test::SceneWorld scene;
    scene.view(view_test::view_at(32.0f * 40.0f, 0.0f));
    scene.frame();
    const auto before = scene.with<Sways>();
    const auto trees_before = built_trees(scene);

    mine_sim::world::add_pad(scene.terrain(), {30, 45, 0});
    scene.frame();
    const auto after = scene.with<Sways>();
    // The view covers groups 0 .. 4, and all their plants are replaced, including those far from
    // the pad.
    for (const engine::Entity e : before) EXPECT_FALSE(scene.world().alive(e));
    ASSERT_FALSE(after.empty());
    // Bushes and grass leave the pad's columns 29 .. 45; trees there stay.
    const auto& art = scene.world().resource<korvalde::view::scenery::SceneryArt>();
    for (const engine::Entity e : after) {
        const auto& sprite = scene.sprite(e);
        const auto column = static_cast<std::int32_t>(std::floor(scene.at(e).x / 32.0f));
        // Bushes and grass are recognised by their image, since the query on Sways returns trees
        // as well.
        const bool small = std::any_of(art.bushes.begin(), art.bushes.end(), [&](const auto& b) { return b.full == sprite.image; }) ||
                           std::any_of(art.grass.begin(), art.grass.end(), [&](const auto& g) { return g.full == sprite.image; });
        if (small) {
            EXPECT_FALSE(column >= 29 && column <= 45) << column;
        }
    }
    const auto trees_after = built_trees(scene);
    ASSERT_EQ(trees_after.size(), trees_before.size());
    // The variant must survive the rebuild, or trees would change their look whenever a pad is
    // added. The size check comes first because at() throws for a column that was not there
    // before.
    for (const auto& [x, tree] : trees_after) EXPECT_EQ(tree.variant, trees_before.at(x).variant);
}

TEST(Vegetation, ANewWorldRebuildsThePlantsFromItsSeed) {
    view_test::SceneWorld scene;
    scene.view(view_test::view_at(32.0f * 40.0f, 0.0f));
    scene.frame();
    const auto before = scene.with<Sways>();
    // The new terrain has to be in place before the frame that reads the message, since the
    // rebuild takes its seed from it.
    scene.world().insert_resource(mine_sim::world::new_terrain(7));
    scene.world().write_message(korvalde::save::WorldReplaced{});
    scene.frame();
    for (const engine::Entity e : before) EXPECT_FALSE(scene.world().alive(e));
    for (const auto& [x, tree] : built_trees(scene)) EXPECT_TRUE(mine_sim::world::natural_tree(7, x)) << x;
    // The message counts as read: the next frame keeps the plants.
    const auto after = scene.with<Sways>();
    scene.frame();
    EXPECT_EQ(scene.with<Sways>(), after);
}

}  // namespace
