// Where sprites land: anchors, flips, image rects, custom sizes, rotation, hierarchy.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/tests/platform/gl_scene.hpp"

namespace engine::platform {
namespace {

using testing::GlScene;
using testing::Rgba;

// A 4 x 2 white image at the origin covers, in world units (y up), the box below;
// on the 64 x 64 target world (x, y) is pixel (x + 32, 31 - y).
struct AnchorCase {
    const char* name;
    Anchor anchor;
    float rotation;
    PixelRect pixels;  // x, y (top row), width, height
};

class AnchorPlacement : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorPlacement, SpriteCoversTheBoxItsAnchorSays) {
    const AnchorCase& c = GetParam();
    GlScene scene;
    Sprite s;
    s.image = scene.images().add(Image::filled(4, 2, 255, 255, 255, 255));
    s.anchor = c.anchor;
    Transform t;
    t.rotation = c.rotation;
    scene.sprite(s, t);
    scene.draw();
    EXPECT_EQ(scene.covered(), c.pixels) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorPlacement,
    ::testing::Values(AnchorCase{"center", ANCHOR_CENTER, 0.0f, {30, 31, 4, 2}},
                      AnchorCase{"bottom left", ANCHOR_BOTTOM_LEFT, 0.0f, {32, 30, 4, 2}},
                      AnchorCase{"bottom right", ANCHOR_BOTTOM_RIGHT, 0.0f, {28, 30, 4, 2}},
                      AnchorCase{"top left", ANCHOR_TOP_LEFT, 0.0f, {32, 32, 4, 2}},
                      AnchorCase{"top right", ANCHOR_TOP_RIGHT, 0.0f, {28, 32, 4, 2}},
                      // A quarter turn counter-clockwise about the bottom-left corner:
                      // x from -2 to 0, y from 0 to 4.
                      AnchorCase{"rotated", ANCHOR_BOTTOM_LEFT, std::numbers::pi_v<float> / 2.0f, {30, 28, 2, 4}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// A 4 x 4 image in four coloured quadrants: red top left, green top right, blue bottom
// left, white bottom right.
std::vector<std::uint8_t> quadrants() {
    std::vector<std::uint8_t> b(4 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool right = x >= 2, bottom = y >= 2;
            const Rgba c = !bottom ? (right ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255})
                                   : (right ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 255, 255});
            std::uint8_t* p = &b[(y * 4 + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return b;
}

TEST(SpriteImage, FlipRectAndCustomSize) {
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    GlScene scene;
    const ImageHandle img = scene.add_image(4, 4, quadrants());
    // Plain, bottom-left anchored at (-20, 0): the image's top row is drawn at the top.
    Sprite plain{img, WHITE, std::nullopt, std::nullopt, false, false, ANCHOR_BOTTOM_LEFT};
    scene.sprite(plain, Transform::from_xyz(-20.0f, 0.0f, 0.0f));
    // Flipped in x at (-10, 0): green now on the left at the top.
    Sprite flipped = plain;
    flipped.flip_x = true;
    scene.sprite(flipped, Transform::from_xyz(-10.0f, 0.0f, 0.0f));
    // Only the top-right quadrant (green), stretched to 6 x 3 at (0, 0).
    Sprite part = plain;
    part.rect = Rect{{2.0f, 0.0f}, {4.0f, 2.0f}};
    part.custom_size = Vec2{6.0f, 3.0f};
    scene.sprite(part, Transform::from_xyz(0.0f, 0.0f, 0.0f));
    // Flipped in y at (10, 0): the blue/white half is on top.
    Sprite upside = plain;
    upside.flip_y = true;
    scene.sprite(upside, Transform::from_xyz(10.0f, 0.0f, 0.0f));
    scene.draw();

    EXPECT_EQ(scene.at_world(-20, 3), red);
    EXPECT_EQ(scene.at_world(-17, 3), green);
    EXPECT_EQ(scene.at_world(-20, 0), blue);
    EXPECT_EQ(scene.at_world(-17, 0), white);

    EXPECT_EQ(scene.at_world(-10, 3), green);
    EXPECT_EQ(scene.at_world(-7, 3), red);
    EXPECT_EQ(scene.at_world(-10, 0), white);

    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 3; ++y) EXPECT_EQ(scene.at_world(x, y), green) << x << "," << y;
    EXPECT_EQ(scene.at_world(6, 0).a, 0);
    EXPECT_EQ(scene.at_world(0, 3).a, 0);

    EXPECT_EQ(scene.at_world(10, 3), blue);
    EXPECT_EQ(scene.at_world(10, 0), red);
}

TEST(SpriteImage, ColourTintMultipliesTheTexels) {
    GlScene scene;
    Sprite s;
    s.image = scene.solid(255, 255, 255);
    s.custom_size = Vec2{4.0f, 4.0f};
    s.color = Color::linear(1.0f, 0.0f, 1.0f, 1.0f);
    scene.sprite(s, Transform{});
    scene.draw();
    EXPECT_EQ(scene.at_world(0, 0), (Rgba{255, 0, 255, 255}));
}

TEST(SpriteHierarchy, ChildrenFollowTheirParentAndItsVisibility) {
    GlScene scene;
    World& w = scene.world();
    Sprite s;
    s.image = scene.solid(255, 255, 255);
    s.anchor = ANCHOR_BOTTOM_LEFT;
    Transform parent_t = Transform::from_xyz(10.0f, 5.0f, 0.0f);
    parent_t.scale = {2.0f, 2.0f};
    const Entity parent = w.spawn_with(parent_t);
    const Entity child = scene.sprite(s, Transform::from_xyz(1.0f, 1.0f, 0.0f));
    add_child(w, parent, child);
    scene.draw();
    // (1, 1) scaled by 2 then moved by (10, 5); the 1x1 image becomes 2x2.
    EXPECT_EQ(scene.covered(), (PixelRect{44, 23, 2, 2}));

    w.insert(parent, Visibility::Hidden);
    scene.draw();
    EXPECT_TRUE(scene.covered().empty());
}

}  // namespace
}  // namespace engine::platform
