/*
 * Checks the icons that show the material lying beside a building site, first as plain data and
 * then as entities in a running scene. The direct tests hand a factory, a terrain and a mine to
 * the icon functions and compare exact counts and positions. The last test runs whole frames and
 * follows the pooled entities, which have to be reused when a site drops out or gets more
 * material. Icons show only while a site's built value is still 0, so the tests switch them on and
 * off through the building's stage.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/korvalde/view/works/piles.hpp"
#include "game/korvalde/view/works/works_art.hpp"
#include "game/tests/view/view_fixture.hpp"

namespace {

namespace works = korvalde::view::works;
using mine_sim::Item;
using mine_sim::data::Kind;
using mine_sim::factory::Building;
using mine_sim::factory::Place;
using mine_sim::factory::Stage;
using works::PileIcon;

Building site(std::uint32_t id, Kind kind, Place place, float built, std::initializer_list<mine_sim::ItemAmount> input) {
    Building b;
    b.id = id;
    b.kind = kind;
    b.place = place;
    b.stage = Stage{Stage::Site{built}};
    // The braced list becomes per-item counts, so the order in which a test lists its items is
    // lost and cannot affect the order of the icons.
    b.input = mine_sim::counts_from(input);
    return b;
}

// One level is enough for the gallery test; the ground sites pass the same mine because pile_icons
// takes one.
mine_sim::mine::Mine one_level() {
    mine_sim::mine::Mine mine;
    mine.levels.push_back(mine_sim::mine::Level{6, {10, 10}});
    return mine;
}

TEST(Piles, ColumnsOfIconsBesideAWaitingSite) {
    const auto terrain = mine_sim::world::new_terrain(7);
    mine_sim::factory::Factory factory;
    // Anchor (316, -4): Stone comes first in item order, then Wood.
    factory.buildings.push_back(site(1, Kind::Sawmill, Place{Place::Ground{10, 0}}, 0.0f,
                                     {{Item::Wood, 10}, {Item::Stone, 6}}));
    // Six stone give 3 icons and ten wood give 5. The first icon stands 14 right of and 11 above
    // the anchor: 316 + 14 = 330, -4 + 11 = 7. A row holds three icons 13 apart, and the next item
    // starts 48 further on, at 378. Wood's last two icons form a second row, 9 higher and shifted
    // by half a step: 378 + 6.5 = 384.5. z grows by 0.01 per icon, across both items, so later
    // icons lie in front.
    const std::vector<PileIcon> want = {
        {Item::Stone, {330.0f, 7.0f, -8.0f}},        {Item::Stone, {343.0f, 7.0f, -7.99f}},
        {Item::Stone, {356.0f, 7.0f, -7.98f}},       {Item::Wood, {378.0f, 7.0f, -8.0f}},
        {Item::Wood, {391.0f, 7.0f, -7.99f}},        {Item::Wood, {404.0f, 7.0f, -7.98f}},
        {Item::Wood, {384.5f, 16.0f, -7.97f}},       {Item::Wood, {397.5f, 16.0f, -7.96f}},
    };
    const auto got = works::pile_icons(factory, terrain, one_level());
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].item, want[i].item) << i;
        EXPECT_EQ(got[i].at.x, want[i].at.x) << i;
        EXPECT_EQ(got[i].at.y, want[i].at.y) << i;
        // x and y are multiples of 0.5 and compare exactly; the 0.01 steps in z have no exact
        // float value, so z gets a tolerance.
        EXPECT_FLOAT_EQ(got[i].at.z, want[i].at.z) << i;
    }
}

// The count is half the items rounded up, then capped: 3 items give 2 icons, 15 already reach 8.
// The largest 32-bit count guards the rounding, since adding 1 before halving would wrap to 0 and
// show no icons.
TEST(Piles, OneIconPerTwoItemsAtMostEight) {
    struct {
        std::uint32_t items, icons;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {14, 7}, {15, 8}, {16, 8}, {4294967295u, 8}};
    for (const auto& c : cases) EXPECT_EQ(works::pile_icon_count(c.items), c.icons) << c.items;
}

TEST(Piles, OnlyWaitingSitesShowTheirMaterial) {
    const auto terrain = mine_sim::world::new_terrain(7);
    mine_sim::factory::Factory factory;
    // The smallest progress is enough to hide the pile: 0.01 built with 10 wood still in the input
    // gives no icons.
    factory.buildings.push_back(site(1, Kind::Sawmill, Place{Place::Ground{10, 0}}, 0.01f, {{Item::Wood, 10}}));
    Building ready = site(2, Kind::Lab, Place{Place::Ground{30, 0}}, 0.0f, {{Item::Stone, 10}});
    ready.stage = Stage{Stage::Ready{}};
    factory.buildings.push_back(ready);
    EXPECT_TRUE(works::pile_icons(factory, terrain, one_level()).empty());
}

TEST(Piles, AGallerySitesIconsStandBetweenTheDrillAndTheMiners) {
    const auto terrain = mine_sim::world::new_terrain(7);
    mine_sim::factory::Factory factory;
    factory.buildings.push_back(site(1, Kind::Drill, Place{Place::Gallery{0, 1, 10.0f}}, 0.0f, {{Item::Drill, 1}}));
    const auto icons = works::pile_icons(factory, terrain, one_level());
    // A single item still gets an icon, because half of 1 rounds up.
    ASSERT_EQ(icons.size(), 1u);
    // Anchor (272, -192).
    EXPECT_EQ(icons[0].at, (engine::Vec3{286.0f, -181.0f, 4.6f}));
}

TEST(Piles, PooledIconsAreReassignedToTheNextSite) {
    view_test::SceneWorld scene(7);
    scene.factory().buildings.push_back(site(1, Kind::Sawmill, Place{Place::Ground{10, 0}}, 0.0f, {{Item::Wood, 10}}));
    scene.factory().buildings.push_back(site(2, Kind::Lab, Place{Place::Ground{30, 0}}, 0.0f, {{Item::Stone, 6}}));
    scene.frame();
    const auto first = scene.with<works::Pile>();
    // Ten wood make 5 icons and six stone make 3. This has to be an ASSERT, because first[7] is
    // read below.
    ASSERT_EQ(first.size(), 5u + 3u);
    const auto& art = scene.world().resource<works::WorksArt>();
    EXPECT_EQ(scene.sprite(first[0]).image, art.items[mine_sim::item_index(Item::Wood)]);
    EXPECT_EQ(scene.sprite(first[7]).image, art.items[mine_sim::item_index(Item::Stone)]);
    // With a centred anchor, an icon's position is the middle of its picture, not a corner.
    EXPECT_EQ(scene.sprite(first[0]).anchor, engine::platform::ANCHOR_CENTER);

    // The first hammer blow on the sawmill: its icons go in the same frame, and the lab's
    // three icons move into the first three pooled entities.
    scene.factory().buildings[0].stage = Stage{Stage::Site{0.02f}};
    scene.frame();
    const auto second = scene.with<works::Pile>();
    EXPECT_EQ(second, (std::vector<engine::Entity>{first[0], first[1], first[2]}));
    // Three icons are left to show, so the other five of the eight entities must be despawned, not
    // merely hidden.
    for (std::size_t i = 3; i < first.size(); ++i) EXPECT_FALSE(scene.world().alive(first[i]));
    const auto lab_icons = works::pile_icons(scene.factory(), scene.terrain(), scene.world().resource<mine_sim::mine::Mine>());
    for (std::size_t i = 0; i < second.size(); ++i) {
        EXPECT_EQ(scene.sprite(second[i]).image, art.items[mine_sim::item_index(Item::Stone)]) << i;
        EXPECT_EQ(scene.at(second[i]), lab_icons[i].at) << i;
    }

    // More material: the pool grows by spawning only the missing icons.
    scene.factory().buildings[1].input[Item::Plank] = 4;
    scene.frame();
    const auto third = scene.with<works::Pile>();
    ASSERT_EQ(third.size(), 5u);
    // Four planks add 2 icons to the lab's 3. The first three entities keep their identity, so
    // only two are new.
    EXPECT_EQ((std::vector<engine::Entity>{third[0], third[1], third[2]}), second);
}

}  // namespace
