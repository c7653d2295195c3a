// Images rewritten in place, and freed with their last handle.
#include <gtest/gtest.h>

#include "engine/tests/platform/gl_scene.hpp"

namespace engine::platform {
namespace {

using testing::GlScene;
using testing::Rgba;

// Draws a sprite, changes or drops its image in the scene's image store, draws again and reads
// pixels back to see what reached the texture. put writes one RGBA texel into the CPU copy and
// marks nothing: the mark comes from the get_mut call before it, and the next draw does the
// upload. The handle test counts stored images instead, before and after the holders of the handle
// go.
void put(Image& image, std::uint32_t x, std::uint32_t y, Rgba c) {
    std::uint8_t* p = image.pixel(x, y);
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

TEST(ImageRewrite, DirtyRectangleShowsOnTheNextFrame) {
    const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    GlScene scene;
    Sprite s;
    s.image = scene.images().add(Image::filled(4, 4, 255, 0, 0, 255));
    s.anchor = ANCHOR_TOP_LEFT;  // texel (x, y) at world (x, -y - 1)
    scene.sprite(s, Transform{});
    scene.draw();
    EXPECT_EQ(scene.at_world(1, -2), red);

    // The rectangle is x, y, width, height, so it marks texels (1, 1) and (2, 1).
    Image* image = scene.images().get_mut(s.image, PixelRect{1, 1, 2, 1});
    ASSERT_NE(image, nullptr);
    put(*image, 1, 1, blue);
    put(*image, 2, 1, blue);
    // Outside the marked rectangle: not uploaded.
    put(*image, 3, 3, blue);
    scene.draw();
    EXPECT_EQ(scene.at_world(1, -2), blue);
    EXPECT_EQ(scene.at_world(2, -2), blue);
    EXPECT_EQ(scene.at_world(0, -2), red);
    EXPECT_EQ(scene.at_world(3, -4), red);

    // Changed as a whole: everything goes up.
    scene.images().get_mut(s.image);
    scene.draw();
    // The blue put at (3, 3) earlier stayed in the CPU copy, so the full upload shows it without
    // another write.
    EXPECT_EQ(scene.at_world(3, -4), blue);
}

TEST(ImageRewrite, ReplacingAnImageOfAnotherSizeRecreatesTheTexture) {
    GlScene scene;
    Sprite s;
    s.image = scene.images().add(Image::filled(2, 2, 255, 0, 0, 255));
    s.anchor = ANCHOR_BOTTOM_LEFT;
    scene.sprite(s, Transform{});
    scene.draw();
    *scene.images().get_mut(s.image) = Image::filled(3, 1, 0, 255, 0, 255);
    scene.draw();
    // Stale 2 x 2 dimensions would give {32, 30, 2, 2} here.
    EXPECT_EQ(scene.covered(), (PixelRect{32, 31, 3, 1}));
    EXPECT_EQ(scene.at_world(2, 0), (Rgba{0, 255, 0, 255}));
}

TEST(ImageHandles, LastHandleGoneFreesTheImage) {
    GlScene scene;
    const std::size_t before = scene.images().size();
    ImageHandle h = scene.solid(1, 2, 3);
    ImageHandle copy = h;
    Sprite s;
    s.image = h;
    // Moved, so the local sprite keeps no handle that would hold the image past the despawn.
    const Entity e = scene.sprite(std::move(s), Transform{});
    scene.draw();
    h = {};
    copy = {};
    scene.draw();
    EXPECT_EQ(scene.images().size(), before + 1);  // the sprite still holds it
    scene.world().despawn(e);
    scene.draw();
    EXPECT_EQ(scene.images().size(), before);
    EXPECT_TRUE(scene.covered().empty());
}

}  // namespace
}  // namespace engine::platform
