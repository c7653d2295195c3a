// The UI draw list: screen-pixel quads over the world, rounded corners, borders, images, clips.
#include <gtest/gtest.h>

#include "engine/platform/ui_draw.hpp"
#include "engine/tests/platform/gl_scene.hpp"

namespace engine::platform {
namespace {

using testing::GlScene;
using testing::Rgba;
using testing::SceneTarget;

// Clips are flipped to GL's rows the same way in every target.
class UiDrawListTarget : public ::testing::TestWithParam<SceneTarget> {};

TEST_P(UiDrawListTarget, DrawsAfterTheWorldInTargetPixels) {
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    GlScene scene(GetParam());
    Sprite s;
    s.image = scene.solid(255, 0, 0);
    s.custom_size = Vec2{64.0f, 64.0f};
    scene.sprite(s, Transform::from_xyz(0.0f, 0.0f, 100.0f));  // any z: the UI is still on top
    auto& ui = scene.world().resource_mut<UiDrawList>();
    // A green panel with a 2 px blue border, top left at (4, 4), 20 x 10 pixels.
    ui.rect(Rect{{4.0f, 4.0f}, {24.0f, 14.0f}}, Color::linear(0, 1, 0, 1), 0.0f, 2.0f, Color::linear(0, 0, 1, 1));
    // A rounded square: its corner pixel stays uncovered.
    ui.rect(Rect{{30.0f, 4.0f}, {50.0f, 24.0f}}, WHITE, 8.0f);
    // An image quad showing the right half of a red|green image.
    const ImageHandle pair = scene.add_image(2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
    ui.image(Rect{{4.0f, 40.0f}, {12.0f, 48.0f}}, pair, Rect{{0.5f, 0.0f}, {1.0f, 1.0f}});
    // A quad clipped to its left half.
    UiQuad clipped;
    clipped.rect = Rect{{40.0f, 40.0f}, {60.0f, 60.0f}};
    clipped.color = WHITE;
    clipped.clip = PixelRect{40, 40, 10, 20};
    ui.quads.push_back(clipped);
    scene.draw();

    EXPECT_EQ(scene.at(4, 4), blue);
    EXPECT_EQ(scene.at(5, 13), blue);
    EXPECT_EQ(scene.at(6, 6), green);
    EXPECT_EQ(scene.at(21, 11), green);
    EXPECT_EQ(scene.at(24, 4), red);  // just outside
    EXPECT_EQ(scene.at(40, 14), white);
    EXPECT_EQ(scene.at(30, 4), red);  // the rounded corner shows the world
    EXPECT_EQ(scene.at(6, 44), green);
    EXPECT_EQ(scene.at(45, 50), white);
    EXPECT_EQ(scene.at(55, 50), red);
}

INSTANTIATE_TEST_SUITE_P(Targets, UiDrawListTarget, testing::ALL_TARGETS,
                         [](const auto& info) { return testing::target_name(info.param); });

}  // namespace
}  // namespace engine::platform
