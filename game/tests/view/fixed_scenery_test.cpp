/*
 * Starts the view's scene and compares what it spawned with hand-written tables of image size,
 * position and depth. Entries are matched by index, so the spawn order is checked as well as the
 * values. The first test runs the two startup schedules and reads the painted sprites through a
 * helper that leaves halos out; the second runs a frame and checks those halos with their
 * lanterns, sizes and colours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/korvalde/view/light/lantern.hpp"
#include "game/korvalde/view/scenery/fixed_scenery.hpp"
#include "game/tests/view/view_fixture.hpp"

namespace {

using korvalde::view::light::Halo;
using korvalde::view::light::Lantern;
using korvalde::view::scenery::Heap;
using korvalde::view::scenery::Wheel;
using mine_sim::Item;

struct Placed {
    float w, h;
    float x, y, z;
};

// The image size and bottom-left corner of each painted sprite, in spawn order.
std::vector<Placed> painted(view_test::SceneWorld& scene) {
    std::vector<Placed> out;
    auto& w = scene.world();
    for (auto [e, sprite, t] : w.query<const view_test::Sprite, const view_test::Transform>()) {
        // Halos are sprites too; left in, they would lengthen the list and push later entries off
        // their index. The night lights test covers them.
        if (w.has<Halo>(e)) continue;
        const auto* image = w.resource<engine::platform::Images>().get(sprite.image);
        // The translation is the image's bottom-left corner only under this anchor, so the x and y
        // in the table depend on it.
        EXPECT_EQ(sprite.anchor, engine::platform::ANCHOR_BOTTOM_LEFT);
        out.push_back({static_cast<float>(image->width), static_cast<float>(image->height), t.translation.x,
                       t.translation.y, t.translation.z});
    }
    return out;
}

TEST(FixedScenery, EveryObjectAtItsPlace) {
    view_test::SceneWorld scene;
    scene.world().run_schedule(engine::PreStartup);
    scene.world().run_schedule(engine::Startup);
    const std::vector<Placed> want = {
        {160, 208, -48, -3, -9},       // headframe
        {320, 40, 12, 145, -8},        // hoist wheel, eight frames
        {168, 136, 172, -4, -10},      // log cabin
        {224, 144, -398, -4, -10},     // shed back wall
        {224, 144, -398, -4, 7},       // shed front frame, in front of the miners
        {64, 64, -190, -2, -8.5f},     // crates
        {64, 64, 338, -2, -8.5f},      // barrels
        {64, 64, 398, -2, -8.5f},      // wooden prop
        {64, 64, 102, -3, -8.4f},      // lamp posts
        {64, 64, -144, -3, -8.4f},
        {352, 52, -381, 3, -7},        // heaps: back row 3 px higher, front row drawn over it
        {352, 52, -370, 0, -6},
        {352, 52, -334, 3, -7},
        {352, 52, -323, 0, -6},
        {352, 52, -287, 3, -7},
        {352, 52, -276, 0, -6},
        {352, 52, -240, 3, -7},
        {352, 52, -229, 0, -6},
    };
    const std::vector<Placed> got = painted(scene);
    // Stops here on a wrong count, since the loop indexes both lists up to the length of want.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].w, want[i].w) << i;
        EXPECT_EQ(got[i].h, want[i].h) << i;
        EXPECT_EQ(got[i].x, want[i].x) << i;
        EXPECT_EQ(got[i].y, want[i].y) << i;
        EXPECT_EQ(got[i].z, want[i].z) << i;
    }

    std::vector<Item> items;
    // The vector comparison also fixes the order, so two heaps with swapped items fail.
    for (auto [e, heap] : scene.world().query<const Heap>()) items.push_back(heap.item);
    EXPECT_EQ(items, (std::vector<Item>{Item::Earth, Item::Coal, Item::Stone, Item::Iron, Item::Copper, Item::Gold,
                                        Item::Fossil, Item::Amethyst}));
    // The wheel turns over the climbing line at (32, 165).
    const auto wheel = scene.with<Wheel>();
    ASSERT_EQ(wheel.size(), 1u);
    // Half of a 40 px frame leads from the corner to the hub: 12 + 20 = 32 and 145 + 20 = 165.
    EXPECT_EQ(scene.at(wheel[0]).x + 20.0f, 32.0f);
    EXPECT_EQ(scene.at(wheel[0]).y + 20.0f, 165.0f);
}

TEST(FixedScenery, FiveNightLightsWithTheirHalos) {
    view_test::SceneWorld scene;
    scene.frame();
    // Measured from the corners in the first test, the two 100 px lights sit alike on the lamp
    // posts: 102 + 44 = 146 and -144 + 44 = -100. The last one is centred on the 224 px shed: -398
    // + 112 = -286.
    struct Light {
        float x, y, size, alpha;
    } want[] = {{218, 34, 84, 0.5f}, {300, 34, 84, 0.5f}, {146, 34, 100, 0.55f}, {-100, 34, 100, 0.55f},
                {-286, 61, 96, 0.45f}};
    std::vector<engine::Entity> lights;
    for (auto [e, lantern, halo] : scene.world().query<const Lantern, const Halo>()) lights.push_back(e);
    ASSERT_EQ(lights.size(), 5u);
    const auto glow = scene.world().resource<korvalde::view::scenery::GlowArt>().glow;
    for (std::size_t i = 0; i < 5; ++i) {
        const engine::Entity e = lights[i];
        EXPECT_EQ(scene.at(e).x, want[i].x) << i;
        EXPECT_EQ(scene.at(e).y, want[i].y) << i;
        EXPECT_EQ(scene.at(e).z, 60.0f) << i;
        EXPECT_EQ(*scene.world().get<Lantern>(e), (Lantern{{1.15f, 0.66f, 0.28f}, true})) << i;
        EXPECT_EQ(*scene.world().get<Halo>(e), (Halo{want[i].alpha, true})) << i;
        const auto& sprite = scene.sprite(e);
        EXPECT_EQ(sprite.image, glow);
        EXPECT_EQ(sprite.custom_size, (engine::Vec2{want[i].size, want[i].size})) << i;
        EXPECT_EQ(sprite.anchor, engine::platform::ANCHOR_CENTER);
        // The sprite's own alpha is still 1 here; the strength of 0.45 to 0.55 is held in the Halo
        // alone.
        EXPECT_EQ(sprite.color, engine::platform::Color::srgb(1.0f, 0.74f, 0.36f, 1.0f));
    }
}

}  // namespace
