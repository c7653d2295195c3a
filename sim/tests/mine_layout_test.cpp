#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/mine/choose_site.hpp"
#include "sim/mine_sim/mine/gallery.hpp"
#include "sim/mine_sim/mine/generate.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/mine/sites.hpp"
#include "sim/mine_sim/world/terrain.hpp"

using namespace mine_sim;
using namespace mine_sim::mine;
using world::Marker;

namespace {

Site ore(std::size_t level, std::int32_t x) { return Site{Site::Ore{level, x}}; }
Site face(std::size_t level, std::size_t side) { return Site{Site::Face{level, side}}; }
const Site SHAFT{Site::Shaft{}};

Marker marker_at(const world::Terrain& t, std::int32_t x, std::int32_t y) { return world::tile_at(t, x, y).marker; }

void put(world::Terrain& t, std::int32_t x, std::int32_t y, bool open, std::uint8_t ore_kind = 0,
         Marker marker = Marker::None) {
    world::set_tile(t, x, y, world::Tile{open, false, open, 1, marker, ore_kind});
}

TEST(NewMine, ShaftAndFirstLevel) {
    world::Terrain t = world::new_terrain(7);
    const Mine m = generate_mine(t);
    EXPECT_EQ(m.shaft, 6);
    ASSERT_EQ(m.levels.size(), 1u);
    EXPECT_EQ(m.levels[0], (Level{6, {7, 10}}));
    for (std::int32_t y = 0; y <= 5; ++y) {
        for (std::int32_t x : {0, 1}) {
            const world::Tile tile = world::tile_at(t, x, y);
            EXPECT_TRUE(tile.open && tile.dug) << x << "," << y;
            EXPECT_EQ(tile.marker, Marker::Shaft) << x << "," << y;
        }
    }
    EXPECT_FALSE(world::tile_at(t, 0, 6).open);
    EXPECT_EQ(face_column(m.levels[0], 0), -8);
    EXPECT_EQ(face_column(m.levels[0], 1), 12);
    // Every gallery column is open over its height; the faces are still solid.
    for (std::int32_t x = -7; x <= 11; ++x) {
        if (x == 0 || x == 1) continue;
        const std::int32_t h = gallery_height(7, x, 6);
        for (std::int32_t k = 1; k <= h; ++k) EXPECT_TRUE(world::tile_at(t, x, 6 - k).open) << x;
    }
    EXPECT_FALSE(world::tile_at(t, -8, 5).open);
    EXPECT_FALSE(world::tile_at(t, 12, 5).open);
}

TEST(NewMine, PostsAndLampsInTwoRowColumnsOnly) {
    // Seed 7: every first-level column is two rows high.
    world::Terrain t = world::new_terrain(7);
    generate_mine(t);
    for (const std::int32_t x : {-2, 3, 11}) {
        EXPECT_EQ(marker_at(t, x, 5), Marker::Post) << x;
        EXPECT_EQ(marker_at(t, x, 4), Marker::Post) << x;
    }
    for (const std::int32_t x : {-6, 7}) {
        EXPECT_EQ(marker_at(t, x, 4), Marker::Lamp) << x;
        EXPECT_EQ(marker_at(t, x, 5), Marker::None) << x;
    }
    EXPECT_EQ(marker_at(t, 4, 5), Marker::None);
    // Seed 42: columns -2 and 3 are three rows high and get no post; column 7 keeps its lamp.
    world::Terrain t42 = world::new_terrain(42);
    generate_mine(t42);
    ASSERT_EQ(gallery_height(42, -2, 6), 3);
    ASSERT_EQ(gallery_height(42, 3, 6), 3);
    for (const std::int32_t x : {-2, 3}) {
        for (std::int32_t y = 3; y <= 5; ++y) EXPECT_EQ(marker_at(t42, x, y), Marker::None) << x << "," << y;
    }
    EXPECT_EQ(marker_at(t42, 11, 5), Marker::Post);
    EXPECT_EQ(marker_at(t42, 7, 4), Marker::Lamp);
}

TEST(NewMine, ExposedOreBecomesASpot) {
    world::Terrain t = world::new_terrain(7);
    const Mine m = generate_mine(t);
    EXPECT_EQ(m.ores, (std::set<std::pair<std::size_t, std::int32_t>>{{0, 2}, {0, 3}}));
    for (const auto& [level, x] : m.ores) EXPECT_TRUE(next_site_tile(m, t, ore(level, x)).has_value());
}

TEST(Sites, CaveFaceHasNoTargetAndTheGalleryGrowsOneColumnPerCall) {
    world::Terrain t = world::new_terrain(7);
    Mine m = generate_mine(t);
    for (std::int32_t x : {12, 13}) {
        for (std::int32_t y = 3; y <= 6; ++y) put(t, x, y, true);
    }
    EXPECT_EQ(next_site_tile(m, t, face(0, 1)), std::nullopt);
    advance_site(m, t, face(0, 1));
    EXPECT_EQ(m.levels[0].len[1], 11);
    EXPECT_EQ(marker_at(t, 12, 6), Marker::Gallery);  // open floor under the gallery
    advance_site(m, t, face(0, 1));
    EXPECT_EQ(m.levels[0].len[1], 12);
    const auto next = next_site_tile(m, t, face(0, 1));
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->tile_x, 14);
    // Dug from the top down; the digger stands 0.62 tiles from the face.
    EXPECT_EQ(next->tile_y, 6 - gallery_height(7, 14, 6));
    EXPECT_EQ(next->stand_x, 14.0f - 0.62f);
    EXPECT_EQ(next->stand_y, 6.0f);
    EXPECT_EQ(next->lift, 0.0f);
    const auto left = next_site_tile(m, t, face(0, 0));
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->stand_x, -8.0f + 1.62f);
    // Sites on levels that do not exist have nothing to dig and change nothing.
    EXPECT_EQ(next_site_tile(m, t, face(5, 0)), std::nullopt);
    EXPECT_EQ(next_site_tile(m, t, ore(5, 3)), std::nullopt);
    const Mine before = m;
    advance_site(m, t, face(5, 0));
    EXPECT_EQ(m, before);
}

// The face's target asks the gallery's height only while its top row is solid, and
// advance_face answers without the height where it can: both must agree with the plain
// rule (the first solid row from the top of a column `height` rows high) for every state
// of the three rows, on columns two and three rows high.
TEST(Sites, FaceTargetAndAdvanceFaceFollowTheGalleryHeight) {
    const std::uint64_t seed = 42;
    for (const std::int32_t height : {2, 3}) {
        std::int32_t x = 2;
        while (gallery_height(seed, x, 6) != height) ++x;
        for (int rows = 0; rows < 8; ++rows) {
            SCOPED_TRACE(testing::Message() << "height " << height << ", solid rows " << rows);
            world::Terrain t = world::new_terrain(seed);
            Mine m{6, {Level{6, {0, x - 2}}}, {}};  // the right face at column x
            for (std::int32_t k = 1; k <= 3; ++k) put(t, x, 6 - k, (rows & (1 << (k - 1))) == 0);
            put(t, x + 1, 3, false);  // the next column has rock to offer
            std::optional<std::int32_t> want;
            for (std::int32_t k = height; k >= 1 && !want; --k)
                if (!world::tile_at(t, x, 6 - k).open) want = 6 - k;
            const auto target = next_site_tile(m, t, face(0, 1));
            EXPECT_EQ(target.has_value(), want.has_value());
            if (target && want) {
                EXPECT_EQ(target->tile_y, *want);
            }

            world::Terrain t2 = t;
            Mine m2 = m;
            const auto after = advance_site(m, t, face(0, 1));
            EXPECT_EQ(advance_face(m2, t2, Site::Face{0, 1}), after.has_value());
            EXPECT_EQ(m2, m);
            EXPECT_EQ(t2.edits, t.edits);
            EXPECT_EQ(m.levels[0].len[1], want ? x - 2 : x - 1);  // grown only past an empty face
        }
    }
}

TEST(Sites, OreSpotDigsTheCeilingFirstThenTheRowAbove) {
    world::Terrain t = world::new_terrain(7);
    Mine m{6, {Level{6, {0, 3}}}, {}};
    const std::int32_t x = 20;
    put(t, x, 5, true);
    put(t, x, 4, true);
    put(t, x, 3, false);                  // ceiling without ore
    put(t, x, 2, false, world::ORE_IRON);  // ore in row floor - 4
    m.ores.insert({0, x});
    auto first = next_site_tile(m, t, ore(0, x));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->tile_y, 3);
    EXPECT_EQ(first->lift, 2.0f - 1.56f);
    EXPECT_EQ(first->stand_x, 20.5f);
    EXPECT_EQ(first->stand_y, 6.0f);
    dig_tile(t, x, 3);
    advance_site(m, t, ore(0, x));
    auto second = next_site_tile(m, t, ore(0, x));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->tile_y, 2);
    EXPECT_EQ(second->lift, 3.0f - 1.56f);
    dig_tile(t, x, 2);
    EXPECT_EQ(next_site_tile(m, t, ore(0, x)), std::nullopt);
    advance_site(m, t, ore(0, x));
    EXPECT_TRUE(m.ores.empty());
}

TEST(Sites, ShaftBottomFollowsOpenRowsDownToTheDeepestFloor) {
    world::Terrain t = world::new_terrain(7);
    Mine m = generate_mine(t);
    m.levels.push_back(Level{12, {0, 0}});
    put(t, 0, 6, false);
    put(t, 1, 6, true);
    const auto target = next_site_tile(m, t, SHAFT);
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ((std::pair{target->tile_x, target->tile_y}), (std::pair{0, 6}));
    EXPECT_EQ(target->stand_x, 1.0f);
    EXPECT_EQ(target->stand_y, 6.0f);
    for (std::int32_t y = 6; y <= 14; ++y) {
        put(t, 0, y, true);
        put(t, 1, y, true);
    }
    EXPECT_EQ(next_site_tile(m, t, SHAFT), std::nullopt);
    advance_site(m, t, SHAFT);
    EXPECT_EQ(m.shaft, 12);
    for (std::int32_t y = 6; y < 12; ++y) EXPECT_EQ(marker_at(t, 1, y), Marker::Shaft);
    EXPECT_EQ(marker_at(t, 0, 12), Marker::None);
}

TEST(Sites, DiggingAboveAPostOrALamp) {
    world::Terrain t = world::new_terrain(7);
    put(t, 3, 5, true, 0, Marker::Post);
    put(t, 3, 4, true, 0, Marker::Post);
    put(t, 3, 3, false, world::ORE_COAL);
    dig_tile(t, 3, 3);
    const world::Tile dug = world::tile_at(t, 3, 3);
    EXPECT_TRUE(dug.open && dug.dug);
    EXPECT_EQ(dug.ore, 0);
    EXPECT_EQ(dug.material, 1);
    EXPECT_EQ(marker_at(t, 3, 4), Marker::None);
    EXPECT_EQ(marker_at(t, 3, 5), Marker::None);

    put(t, 7, 5, true);
    put(t, 7, 4, true, 0, Marker::Lamp);
    dig_tile(t, 7, 3);
    dig_tile(t, 7, 2);
    EXPECT_EQ(marker_at(t, 7, 4), Marker::None);
    EXPECT_EQ(marker_at(t, 7, 3), Marker::None);
    EXPECT_EQ(marker_at(t, 7, 2), Marker::Lamp);
}

TEST(SitesDeathTest, ExtendingAGalleryThatDoesNotExistStops) {
    world::Terrain t = world::new_terrain(7);
    Mine m{6, {Level{6, {0, 0}}}, {}};
    EXPECT_DEATH(extend_gallery(m, t, 1, 0), "no such gallery");
    EXPECT_DEATH(extend_gallery(m, t, 0, 2), "no such gallery");
}

TEST(SiteText, DebugForms) {
    EXPECT_EQ(site_text(ore(0, -3)), "Ore { level: 0, x: -3 }");
    EXPECT_EQ(site_text(face(1, 0)), "Face { level: 1, side: 0 }");
    EXPECT_EQ(site_text(SHAFT), "Shaft");
}

struct ChooseSite : ::testing::Test {
    config::SimConfig config;  // level_length 10, level_growth 6
    Mine mine{6, {Level{6, {10, 10}}}, {}};
};

TEST_F(ChooseSite, OreSpotsNotBesideAnotherDigger) {
    mine.ores = {{0, 5}};
    // Both faces are at their limit, so a miner who is not offered the spot opens a new level.
    struct Case { std::vector<Site> taken; Site want; };
    const Case cases[] = {
        {{}, ore(0, 5)},
        {{ore(0, 4)}, SHAFT},
        {{ore(0, 6)}, SHAFT},
        {{ore(0, 5)}, SHAFT},
        {{ore(0, 3)}, ore(0, 5)},
        {{ore(1, 5)}, ore(0, 5)},
        {{face(0, 0), SHAFT}, ore(0, 5)},
    };
    for (const Case& c : cases) {
        Mine m = mine;
        const Site got = choose_site(m, config, 0.0f, 0.0f, c.taken);
        EXPECT_EQ(site_text(got), site_text(c.want)) << c.taken.size() << " taken";
        EXPECT_EQ(m.levels.size(), c.want == SHAFT ? 2u : 1u) << site_text(got);
    }
}

TEST_F(ChooseSite, CheapestOreByWalkAndClimb) {
    mine.ores = {{0, -5}, {0, 8}};
    // From the surface at (0, 0): |cx - 1| + 1.3 * 6 + 1, so 14.8 against 15.8.
    EXPECT_EQ(choose_site(mine, config, 0.0f, 0.0f, {}), ore(0, -5));
    // On the level's floor only the walk along it counts.
    EXPECT_EQ(choose_site(mine, config, 9.0f, 6.0f, {}), ore(0, 8));
    // Equal costs: the first in set order.
    EXPECT_EQ(choose_site(mine, config, 1.5f, 6.0f, {}), ore(0, -5));
    mine.ores = {{0, -5}, {0, 8}, {0, 8 + 13}};
    EXPECT_EQ(choose_site(mine, config, 1.5f, 6.0f, {ore(0, -5)}), ore(0, 8));
}

TEST_F(ChooseSite, FacesWithinTheirLimit) {
    mine.levels[0].len = {7, 10};
    // One level: the right gallery (10) is at its limit, the left one (7) is not.
    EXPECT_EQ(choose_site(mine, config, 5.0f, 6.0f, {}), face(0, 0));
    EXPECT_EQ(mine.levels.size(), 1u);
}

TEST_F(ChooseSite, AppendsALevelWhenNothingIsLeftAndRaisesTheLimitsAbove) {
    EXPECT_EQ(choose_site(mine, config, 0.0f, 0.0f, {}), SHAFT);
    ASSERT_EQ(mine.levels.size(), 2u);
    EXPECT_EQ(mine.levels[1], (Level{12, {0, 0}}));
    // The first level's limit is now 16, so its faces are offered again; the new level's are
    // not, since the shaft has not reached it.
    EXPECT_EQ(choose_site(mine, config, 12.0f, 6.0f, {}), face(0, 1));
    // With those held and nobody on the shaft: dig it down to the new level, no third level.
    EXPECT_EQ(choose_site(mine, config, 0.0f, 0.0f, {face(0, 0), face(0, 1)}), SHAFT);
    EXPECT_EQ(mine.levels.size(), 2u);
}

TEST_F(ChooseSite, WhileTheShaftIsHeldFacesBeyondTheLimit) {
    EXPECT_EQ(choose_site(mine, config, 12.0f, 6.0f, {SHAFT}), face(0, 1));
    EXPECT_EQ(choose_site(mine, config, 12.0f, 6.0f, {SHAFT, face(0, 1)}), face(0, 0));
    EXPECT_EQ(choose_site(mine, config, 12.0f, 6.0f, {SHAFT, face(0, 1), face(0, 0)}), SHAFT);
    EXPECT_EQ(mine.levels.size(), 1u);
}

TEST_F(ChooseSite, IgnoresOreSpotsOfMissingLevels) {
    mine.ores = {{3, 5}};
    mine.levels[0].len = {7, 10};
    EXPECT_EQ(choose_site(mine, config, 0.0f, 0.0f, {}), face(0, 0));
}

}  // namespace
