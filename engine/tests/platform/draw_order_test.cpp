// Back-to-front order by z with ties in spawn order, batching, culling and the counts.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/diagnostics.hpp"
#include "engine/platform/screenshot.hpp"
#include "engine/tests/platform/gl_scene.hpp"

namespace engine::platform {
namespace {

using testing::GlScene;
using testing::Rgba;

// The custom size makes the 1 x 1 image cover 4 x 4 world units centred on the transform, so a
// pixel read at the sprite's position falls inside it.
Sprite square(const ImageHandle& image) {
    Sprite s;
    s.image = image;
    s.custom_size = Vec2{4.0f, 4.0f};
    return s;
}

TEST(DrawOrder, HigherZInFrontEqualZLaterSpawnInFront) {
    GlScene scene;
    const ImageHandle red = scene.solid(255, 0, 0), green = scene.solid(0, 255, 0), blue = scene.solid(0, 0, 255);
    // Spawned front first: z decides.
    scene.sprite(square(red), Transform::from_xyz(-10.0f, 0.0f, 2.0f));
    scene.sprite(square(green), Transform::from_xyz(-10.0f, 0.0f, 1.0f));
    // Equal z: the later spawn is drawn over the earlier one.
    scene.sprite(square(green), Transform::from_xyz(10.0f, 0.0f, 0.0f));
    scene.sprite(square(blue), Transform::from_xyz(10.0f, 0.0f, 0.0f));
    scene.draw();
    EXPECT_EQ(scene.at_world(-10, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(scene.at_world(10, 0), (Rgba{0, 0, 255, 255}));
}

// Both sprites at the origin share z = 0, so the green one, spawned last, must win even though
// removing an earlier entity has disturbed storage between the two spawns.
TEST(DrawOrder, TiesKeepSpawnOrderAfterOtherEntitiesAreDespawned) {
    GlScene scene;
    World& w = scene.world();
    const ImageHandle red = scene.solid(255, 0, 0), green = scene.solid(0, 255, 0);
    const Entity a = scene.sprite(square(red), Transform::from_xyz(-20.0f, 0.0f, 0.0f));
    const Entity first = scene.sprite(square(red), Transform{});
    scene.draw();
    w.despawn(a);  // storage order shuffles; the draw order must not
    scene.sprite(square(green), Transform{});
    scene.draw();
    EXPECT_EQ(scene.at_world(0, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(w.alive(first));
}

// At x = 500 the red sprite is far outside the 64-pixel view, which spans -32..32. Were its place
// in the order taken when it first became visible, it would cover the green sprite once moved to
// the origin; spawn order keeps it beneath.
TEST(DrawOrder, SpriteThatWasOffScreenKeepsItsSpawnPlace) {
    GlScene scene;
    const Entity early = scene.sprite(square(scene.solid(255, 0, 0)), Transform::from_xyz(500.0f, 0.0f, 0.0f));
    scene.draw();
    scene.sprite(square(scene.solid(0, 255, 0)), Transform{});
    scene.draw();
    scene.world().get_mut<Transform>(early)->translation = {0.0f, 0.0f, 0.0f};
    scene.draw();
    EXPECT_EQ(scene.at_world(0, 0), (Rgba{0, 255, 0, 255}));
}

TEST(Batching, RunsOfOneTextureShareADrawCallAndCullingCounts) {
    GlScene scene;
    const ImageHandle red = scene.solid(255, 0, 0), green = scene.solid(0, 255, 0);
    // The squares sit at x = -20, -15 and -10, so all three are in view and can share one draw.
    for (int i = 0; i < 3; ++i) scene.sprite(square(red), Transform::from_xyz(-20.0f + 5.0f * i, 0.0f, 0.0f));
    scene.sprite(square(red), Transform::from_xyz(500.0f, 0.0f, 0.0f));  // off screen
    scene.draw();
    // This is a copy of the resource, so it has to be fetched again after the next frame.
    auto d = scene.world().resource<FrameDiagnostics>();
    EXPECT_EQ(d.sprites_drawn, 3u);
    EXPECT_EQ(d.draw_calls, 1u);

    // Interleaved textures by z: red, green, red -> three draws.
    scene.sprite(square(green), Transform::from_xyz(10.0f, 0.0f, 0.5f));
    // This square doesn't touch the green one, yet it can't join the first red run because green
    // lies between them in z. That makes 3 + 1 + 1 sprites in three draws; the off-screen one
    // still isn't counted.
    scene.sprite(square(red), Transform::from_xyz(10.0f, 10.0f, 1.0f));
    scene.draw();
    d = scene.world().resource<FrameDiagnostics>();
    EXPECT_EQ(d.sprites_drawn, 5u);
    EXPECT_EQ(d.draw_calls, 3u);
}

TEST(Camera, InactiveCameraDrawsNothing) {
    GlScene scene;
    scene.sprite(square(scene.solid(255, 0, 0)), Transform{});
    scene.draw();
    EXPECT_FALSE(scene.covered().empty());
    scene.world().get_mut<Camera2d>(scene.camera)->active = false;
    // The scene's default clear is transparent; with opaque black, a clear that still ran would
    // turn the red centre pixel black.
    scene.world().insert_resource(ClearColor{BLACK});
    scene.draw();
    // The target keeps its last picture: nothing cleared, nothing drawn.
    EXPECT_EQ(scene.at_world(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(scene.world().resource<FrameDiagnostics>().sprites_drawn, 0u);
    // A screenshot is still served, from what the image holds.
    const std::string path = (std::filesystem::temp_directory_path() / "korvalde_inactive_shot.png").string();
    // A file left by an earlier run would make the existence check below pass without a screenshot
    // being written.
    std::filesystem::remove(path);
    scene.world().spawn_with(ScreenshotRequest{scene.target, path});
    scene.draw();
    EXPECT_TRUE(std::filesystem::exists(path));
    // The request entity or its component is gone after being served, so it isn't repeated on
    // later frames.
    EXPECT_EQ(scene.world().count<ScreenshotRequest>(), 0u);
}

TEST(Camera, TranslationAndScaleMoveTheView) {
    GlScene scene;
    scene.sprite(square(scene.solid(255, 0, 0)), Transform::from_xyz(100.0f, 50.0f, 0.0f));
    auto* t = scene.world().get_mut<Transform>(scene.camera);
    t->translation = {100.0f, 50.0f, 0.0f};
    scene.world().get_mut<Camera2d>(scene.camera)->scale = 0.5f;  // two pixels per world unit
    scene.draw();
    // The 4-unit square is 8 pixels wide at this scale and centred in the 64 x 64 target, so it
    // starts at 32 - 4 = 28. The transparent clear keeps the background out of the bounds.
    EXPECT_EQ(scene.covered(), (PixelRect{28, 28, 8, 8}));
}

}  // namespace
}  // namespace engine::platform
