// The interface follows the active camera's target: the window, or its off-screen image.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/platform/camera.hpp"
#include "engine/platform/transform.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/viewport.hpp"

namespace engine::ui {
namespace {

// Updates the same world twice, first without a camera and then with two, so the second call must
// also replace the viewport the first one stored.
TEST(UiViewportFromCamera, FollowsTheActiveCamerasTarget) {
    World world;
    platform::Window window;
    // The window and the image differ in both width and height, so the size found tells which of
    // the two was used.
    window.physical_width = 640;
    window.physical_height = 360;
    world.insert_resource(window);
    world.init_resource<platform::Images>();
    const platform::ImageHandle image =
        world.resource_mut<platform::Images>().add(platform::Image::target(320, 200));

    // No camera: the window.
    update_ui_viewport(world);
    EXPECT_EQ(world.resource<UiViewport>().width, 640);
    EXPECT_EQ(world.resource<UiViewport>().target, PointerTarget::window());

    // This camera is spawned first with its flag false and aims at the window. An update that took
    // the first camera it met would report 640 and fail.
    world.spawn_with(platform::Camera2d{false, 1.0f, platform::RenderTarget::window()}, platform::Transform{});
    const Entity camera = world.spawn_with(platform::Camera2d{true, 1.0f, platform::RenderTarget::to_image(image)},
                                           platform::Transform{});
    update_ui_viewport(world);
    const UiViewport& v = world.resource<UiViewport>();
    EXPECT_EQ(v.width, 320);
    EXPECT_EQ(v.height, 200);
    EXPECT_EQ(v.target, PointerTarget::image_target(image.id()));
    // The stored target must also equal what pointer_target gives for the camera's own target.
    EXPECT_EQ(v.target, pointer_target(world.get<platform::Camera2d>(camera)->target));
}

}  // namespace
}  // namespace engine::ui
