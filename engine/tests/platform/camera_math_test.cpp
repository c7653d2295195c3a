// Cursor <-> world conversions of the 2D camera.
#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/camera.hpp"

namespace engine::platform {
namespace {

// The scale of 0.5 is world units per pixel, so the 1440 x 860 target spans 720 x 430 units. The
// expected values are exact because halving these numbers loses nothing in a float.
TEST(CameraMath, CursorToWorldAndBack) {
    const Camera2d camera{true, 0.5f, RenderTarget::window()};
    const Transform t = Transform::from_xyz(100.0f, -40.0f, 0.0f);
    const Vec2 size{1440.0f, 860.0f};
    // The target's centre is the camera's position; y grows upward in the world.
    EXPECT_EQ(viewport_to_world(camera, t, size, {720.0f, 430.0f}), (Vec2{100.0f, -40.0f}));
    // The top-left pixel lies 720 px left of and 430 px above the centre, which is 360 and 215
    // world units.
    EXPECT_EQ(viewport_to_world(camera, t, size, {0.0f, 0.0f}), (Vec2{100.0f - 360.0f, -40.0f + 215.0f}));
    const Vec2 p{1000.0f, 700.0f};
    // The point (1000, 700) is 280 px right of and 270 px below the centre, so it maps to (240,
    // -175) and must come back unchanged.
    EXPECT_EQ(world_to_viewport(camera, t, size, viewport_to_world(camera, t, size, p)), p);
    const Rect view = visible_world(camera, t, size);
    EXPECT_EQ(view.min, (Vec2{-260.0f, -255.0f}));
    EXPECT_EQ(view.max, (Vec2{460.0f, 175.0f}));
}

TEST(CameraMath, TargetSizeFollowsTheTarget) {
    Window window;
    window.physical_width = 800;
    window.physical_height = 600;
    Images images;
    const ImageHandle target = images.add(Image::target(320, 200));
    EXPECT_EQ(target_size(Camera2d{}, window, images), (Vec2{800.0f, 600.0f}));
    EXPECT_EQ(target_size(Camera2d{true, 1.0f, RenderTarget::to_image(target)}, window, images), (Vec2{320.0f, 200.0f}));
}

TEST(ImageStore, DirtyRegionsUniteAndClip) {
    Images images;
    const ImageHandle h = images.add(Image::filled(8, 8, 0, 0, 0, 255));
    // Drops whatever is pending from before, so the next drain reports just the two marks below.
    images.drain_changes([](std::uint32_t, const Image&, PixelRect) {});
    images.get_mut(h, PixelRect{1, 1, 2, 2});
    images.get_mut(h, PixelRect{6, 5, 10, 1});
    std::vector<PixelRect> seen;
    images.drain_changes([&](std::uint32_t id, const Image&, PixelRect r) {
        if (id == h.id()) seen.push_back(r);
    });
    ASSERT_EQ(seen.size(), 1u);
    // The second mark is cut at the 8-pixel edge to x 6..8, y 5..6; united with x 1..3, y 1..3
    // that gives x 1..8, y 1..6 (ends exclusive).
    EXPECT_EQ(seen[0], (PixelRect{1, 1, 7, 5}));
    seen.clear();
    images.drain_changes([&](std::uint32_t, const Image&, PixelRect r) { seen.push_back(r); });
    EXPECT_TRUE(seen.empty());

    // "To the end of the image" with the largest sizes still marks the rest.
    images.get_mut(h, PixelRect{5, 6, INT_MAX, INT_MAX});
    // Adding x to such a width would overflow an int, so clipping has to avoid that sum. The marks
    // become x 5..8, y 6..8 and x 2..8, y 7..8, which unite to {2, 6, 6, 2}.
    images.get_mut(h, PixelRect{2, 7, INT_MAX, 1});
    images.drain_changes([&](std::uint32_t id, const Image&, PixelRect r) {
        if (id == h.id()) seen.push_back(r);
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (PixelRect{2, 6, 6, 2}));
}

TEST(ImageStore, CollectFreesOnlyUnreferencedImagesAndKeepsWhite) {
    Images images;
    ImageHandle a = images.add(Image::filled(1, 1, 0, 0, 0, 255));
    const ImageHandle b = images.add(Image::filled(1, 1, 0, 0, 0, 255));
    const std::uint32_t a_id = a.id();
    a = {};
    const auto freed = images.collect();
    // One freed image means that b, still held here, and the store's own white both survived.
    ASSERT_EQ(freed.size(), 1u);
    EXPECT_EQ(freed[0], a_id);
    EXPECT_NE(images.get(b), nullptr);
    const Image* white = images.get(images.white());
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->width, 1u);
    EXPECT_EQ(white->bytes, (std::vector<std::uint8_t>{255, 255, 255, 255}));
}

}  // namespace
}  // namespace engine::platform
