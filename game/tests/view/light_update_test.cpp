// update_light_grid over a world: the overlay's place, when the grid is rebuilt, the light
// of lamps, lanterns and miners, and what is written into the light map.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/material.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/save/messages.hpp"
#include "game/korvalde/view/light/flicker.hpp"
#include "game/korvalde/view/light/lantern.hpp"
#include "game/korvalde/view/light/light_grid.hpp"
#include "game/korvalde/view/light/light_material.hpp"
#include "game/korvalde/view/light/setup_light.hpp"
#include "game/korvalde/view/light/update_light_grid.hpp"
#include "game/tests/view/sky_light_world.hpp"
#include "sim/mine_sim/miner/miner.hpp"

namespace korvalde::view::light {
namespace {

namespace platform = engine::platform;

// Two tiles of view at the origin: the grid covers tiles -12..14 both ways, in solid rock.
const engine::Rect VIEW{{0.0f, -64.0f}, {64.0f, 0.0f}};

class LightWorld : public ::testing::Test, public view_test::ViewWorld {
protected:
    LightWorld() {
        setup_light(world());
        view(VIEW);
        view_test::fill_chunks(terrain(), -40, -40, 40, 40, view_test::SOLID);
    }

    void frame(float delta) {
        elapsed += delta;
        real_time(delta, elapsed);
        update_light_grid(world(), grid);
    }
    const platform::Material& material() {
        const engine::Entity overlay = world().single<Overlay>();
        return *world().resource<platform::Materials>().get(world().get<platform::MaterialQuad>(overlay)->material);
    }
    const platform::Image& map() { return *world().resource<platform::Images>().get(material().texture); }
    // The light of tile (x, y) in the grid.
    Rgb light(std::int32_t x, std::int32_t y) const { return grid.cells[grid.index(x - grid.x0, y - grid.y0)]; }
    engine::Entity lantern_at(engine::Vec2 at, Lantern lantern) {
        return world().spawn_with(lantern, platform::Transform::from_xyz(at.x, at.y, 0.0f));
    }

    LightGrid grid;
    double elapsed = 100.0;
};

TEST_F(LightWorld, UnlitTilesAreWrittenAsTheFloor) {
    frame(0.0f);
    EXPECT_EQ(material().uniforms, (std::vector<float>{-12.0f, -12.0f, 208.0f, 128.0f}));
    const platform::Image& m = map();
    ASSERT_EQ(m.width, 208u);
    ASSERT_EQ(m.height, 128u);
    for (std::uint32_t y = 0; y < 27; ++y)
        for (std::uint32_t x = 0; x < 27; ++x) {
            const std::uint8_t* p = m.pixel(x, y);
            ASSERT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{26, 29, 37, 255})) << x << "," << y;
        }
    // Beyond the grid's 27 x 27 cells the map keeps what it held.
    const std::uint8_t* outside = m.pixel(27, 0);
    EXPECT_EQ((std::vector<int>{outside[0], outside[1], outside[2], outside[3]}), (std::vector<int>{0, 0, 0, 255}));
}

TEST_F(LightWorld, OverlayCoversTheViewAtItsDepth) {
    view({{-720.0f, -10.0f}, {720.0f, 850.0f}});
    frame(0.0f);
    const auto& t = *world().get<platform::Transform>(world().single<Overlay>());
    EXPECT_EQ(t.translation.x, 0.0f);
    EXPECT_EQ(t.translation.y, 420.0f);
    EXPECT_EQ(t.translation.z, 50.0f);
    EXPECT_EQ(t.scale.x, 1444.0f);
    EXPECT_EQ(t.scale.y, 864.0f);
    EXPECT_EQ(material().blend, LIGHT_BLEND);
}

TEST_F(LightWorld, LampLightFadesSlowerAlongTheGalleryThanIntoRock) {
    for (std::int32_t x = -12; x <= 14; ++x) view_test::put_tile(terrain(), x, 2, view_test::GALLERY);
    view_test::put_tile(terrain(), 1, 2, {true, false, true, 1, mine_sim::world::Marker::Lamp, 0});
    frame(0.0f);
    const Rgb lamp = light(1, 2);
    const float f = flicker(7.0f + 2.0f, static_cast<float>(elapsed));
    EXPECT_EQ(lamp, (Rgb{1.5f * f, 0.92f * f, 0.42f * f}));
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_FLOAT_EQ(light(2, 2)[c], lamp[c] * 0.895f);
        EXPECT_FLOAT_EQ(light(3, 2)[c], lamp[c] * 0.895f * 0.895f);
        EXPECT_FLOAT_EQ(light(1, 1)[c], lamp[c] * 0.66f);
        EXPECT_FLOAT_EQ(light(1, 0)[c], lamp[c] * 0.66f * 0.66f);
    }
    // Written as the square root, clipped at 1 after the floor.
    const std::uint8_t* texel = map().pixel(13, 14);
    EXPECT_EQ(texel[0], 255);
    EXPECT_EQ(texel[2], encode_light(lamp[2], LIGHT_FLOOR[2]));
}

TEST_F(LightWorld, LanternsLightAtTheirWorldPositionNightOnlyOnesAtNight) {
    // A child at (16, -16) of an entity at (64, -64): tile (2.5, 2.5), the centre of tile (2, 2).
    const engine::Entity post = world().spawn_with(platform::Transform::from_xyz(64.0f, -64.0f, 0.0f));
    const engine::Entity lamp = lantern_at({16.0f, -16.0f}, Lantern{{0.6f, 0.5f, 0.4f}, true});
    engine::add_child(world(), post, lamp);
    frame(0.0f);  // noon
    EXPECT_EQ(light(2, 2), (Rgb{}));
    daylight(view_test::midnight());
    frame(0.05f);
    const float f = flicker(80.0f, static_cast<float>(elapsed));
    EXPECT_EQ(light(2, 2), (Rgb{0.6f * f, 0.5f * f, 0.4f * f}));
    EXPECT_FLOAT_EQ(light(3, 2)[0], 0.6f * f * 0.66f);
}

TEST_F(LightWorld, MinersLanternsHangWhereTheMinersAreDrawn) {
    // Half of the next tick has passed: the miner is drawn halfway from (0.5, 5.65) to (2.5, 5.65).
    auto& fixed = world().resource_mut<engine::FixedTime>();
    fixed.timestep = 1.0f / 32.0f;
    fixed.overstep = 1.0 / 64.0;
    mine_sim::miner::Body body;
    body.x = 2.5f;
    body.y = 5.65f;
    body.climbing = true;
    world().spawn_with(mine_sim::miner::Miner{}, body, mine_sim::miner::Previous{0.5f, 5.65f});
    frame(0.0f);
    // The lantern 1.15 above the feet: (1.5, 4.5), the centre of tile (1, 4).
    const float f = flicker(2.5f, 0.4f * static_cast<float>(elapsed));
    EXPECT_FLOAT_EQ(light(1, 4)[0], 1.22f * f);
    EXPECT_FLOAT_EQ(light(2, 4)[0], 1.22f * f * 0.66f);
}

TEST_F(LightWorld, RebuildsEveryThirtiethOfASecondAndAtOnceWhenTheViewJumps) {
    const engine::Entity lamp = lantern_at({16.0f, -16.0f}, Lantern{{1.0f, 1.0f, 1.0f}, false});
    // Moves the lantern one tile right and reports whether this frame's grid saw it there.
    std::int32_t column = 0;
    const auto rebuilt_after = [&](float delta) {
        ++column;
        world().get_mut<platform::Transform>(lamp)->translation.x = 32.0f * static_cast<float>(column) + 16.0f;
        frame(delta);
        return light(column, 0)[0] > 0.8f;
    };
    // The first frame builds; at rest, frames of 20 ms rebuild every other frame (the timer
    // carries the rest over), frames slower than 1/30 s every frame.
    EXPECT_TRUE(rebuilt_after(0.0f));
    const std::vector<bool> at_rest{false, true, false, true};
    for (const bool expected : at_rest) EXPECT_EQ(rebuilt_after(0.02f), expected);
    EXPECT_TRUE(rebuilt_after(0.05f));
    EXPECT_TRUE(rebuilt_after(0.05f));
    EXPECT_TRUE(rebuilt_after(0.0f));  // the timer never goes below 0: it had run out
    // Within 352 px of the last build the grid stays; 400 px away it is rebuilt at once.
    EXPECT_FALSE(rebuilt_after(0.0f));
    view({{300.0f, -64.0f}, {364.0f, 0.0f}});
    EXPECT_FALSE(rebuilt_after(0.0f));
    view({{400.0f, -64.0f}, {464.0f, 0.0f}});
    EXPECT_TRUE(rebuilt_after(0.0f));
    // So is it for another world.
    EXPECT_FALSE(rebuilt_after(0.0f));
    terrain().seed += 1;
    EXPECT_TRUE(rebuilt_after(0.0f));
}

TEST_F(LightWorld, RebuildsAtOnceForANewWorldEvenOfTheSameSeed) {
    world().add_message<save::WorldReplaced>();
    const engine::Entity lamp = lantern_at({16.0f, -16.0f}, Lantern{{1.0f, 1.0f, 1.0f}, false});
    frame(0.0f);
    EXPECT_GT(light(0, 0)[0], 0.8f);
    // Within the refresh period the grid stays...
    world().get_mut<platform::Transform>(lamp)->translation.x = 48.0f;
    frame(0.0f);
    EXPECT_LT(light(1, 0)[0], 0.8f);
    // ...unless the world was replaced: a new world may come with the seed of the old one
    // (and other tiles, dug by other miners).
    world().write_message(save::WorldReplaced{});
    frame(0.0f);
    EXPECT_GT(light(1, 0)[0], 0.8f);
    // Seen once: the next frame keeps the grid again.
    world().get_mut<platform::Transform>(lamp)->translation.x = 80.0f;
    frame(0.0f);
    EXPECT_LT(light(2, 0)[0], 0.8f);
}

TEST_F(LightWorld, DoesNothingWithoutExactlyOneOverlay) {
    world().despawn(world().single<Overlay>());
    frame(0.0f);
    EXPECT_TRUE(grid.cells.empty());
    setup_light(world());
    setup_light(world());
    frame(0.0f);
    EXPECT_TRUE(grid.cells.empty());
}

}  // namespace
}  // namespace korvalde::view::light
