#include <gtest/gtest.h>

#include <vector>

#include "game/korvalde/view/light/lantern.hpp"
#include "game/korvalde/view/scenery/lamp_halos.hpp"
#include "game/tests/view/view_fixture.hpp"
#include "sim/mine_sim/world/tile.hpp"

namespace {

using korvalde::view::light::Halo;
using korvalde::view::scenery::lamp_halo_positions;
using korvalde::view::scenery::LampHalo;

void lamp(mine_sim::world::Terrain& terrain, std::int32_t x, std::int32_t y) {
    mine_sim::world::Tile tile = mine_sim::world::tile_at(terrain, x, y);
    tile.marker = mine_sim::world::Marker::Lamp;
    mine_sim::world::set_tile(terrain, x, y, tile);
}

std::vector<engine::Vec3> halos(view_test::SceneWorld& scene) {
    std::vector<engine::Vec3> out;
    for (const engine::Entity e : scene.with<LampHalo>()) out.push_back(scene.at(e));
    return out;
}

TEST(LampHalos, RangeReachesTwoTilesBeyondTheViewAndNeverAboveGround) {
    auto terrain = mine_sim::world::new_terrain(3);
    // The view covers columns 0 .. 9 and rows 0 .. 4 (world y -160 .. 0).
    const engine::Rect view{{0.0f, -159.0f}, {319.0f, -1.0f}};
    lamp(terrain, 11, 3);   // 2 columns beyond the right edge
    lamp(terrain, 12, 3);   // 3 beyond
    lamp(terrain, -2, 6);   // 2 left, 2 below
    lamp(terrain, 4, 7);    // 3 rows below
    lamp(terrain, 4, -1);   // above ground: never scanned
    EXPECT_EQ(lamp_halo_positions(terrain, view),
              (std::vector<engine::Vec3>{{11.5f * 32.0f, -(32.0f * 3.0f + 13.0f), 60.0f},
                                          {-1.5f * 32.0f, -(32.0f * 6.0f + 13.0f), 60.0f}}));
    // A view wholly above ground scans nothing, not even the two rows below it.
    lamp(terrain, 4, 0);
    EXPECT_TRUE(lamp_halo_positions(terrain, {{0.0f, 100.0f}, {319.0f, 400.0f}}).empty());
    EXPECT_EQ(lamp_halo_positions(terrain, {{0.0f, 2.0f}, {319.0f, 400.0f}}).size(), 1u);
}

TEST(LampHalos, ThePoolFollowsTheLampsInRange) {
    view_test::SceneWorld scene(3);
    for (const std::int32_t x : {2, 6, 30}) lamp(scene.terrain(), x, 10);
    scene.view({{0.0f, -400.0f}, {319.0f, -200.0f}});  // columns 0 .. 9 (+2), rows 6 .. 12 (+2)
    scene.frame();
    const auto first = scene.with<LampHalo>();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(halos(scene), (std::vector<engine::Vec3>{{80.0f, -333.0f, 60.0f}, {208.0f, -333.0f, 60.0f}}));
    const auto* halo = scene.world().get<Halo>(first[0]);
    EXPECT_EQ(*halo, (Halo{0.42f, false}));
    const auto& sprite = scene.sprite(first[0]);
    EXPECT_EQ(sprite.custom_size, (engine::Vec2{92.0f, 92.0f}));
    EXPECT_EQ(sprite.color, engine::platform::Color::srgb(1.0f, 0.72f, 0.34f, 1.0f));
    EXPECT_EQ(sprite.image, scene.world().resource<korvalde::view::scenery::GlowArt>().glow);

    // Scrolling so that the lamp at 2 leaves and the one at 30 enters: the same two
    // entities, one moved to the new lamp.
    scene.view({{160.0f, -400.0f}, {900.0f, -200.0f}});  // columns 5 .. 28 (+2)
    scene.frame();
    EXPECT_EQ(scene.with<LampHalo>(), first);
    EXPECT_EQ(halos(scene), (std::vector<engine::Vec3>{{208.0f, -333.0f, 60.0f}, {976.0f, -333.0f, 60.0f}}));

    // Above ground: every halo goes.
    scene.view(view_test::view_at(0.0f, 600.0f));
    scene.frame();
    EXPECT_TRUE(scene.with<LampHalo>().empty());
    for (const engine::Entity e : first) EXPECT_FALSE(scene.world().alive(e));
}

}  // namespace
