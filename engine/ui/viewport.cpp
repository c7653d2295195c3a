/*
 * Derives the UI's target, size and scale from the window and the active camera, and stores them
 * as the UiViewport resource when they differ from the current one.
 */
#include "engine/ui/viewport.hpp"

#include "engine/platform/camera.hpp"
#include "engine/ui/node.hpp"

namespace engine::ui {

PointerTarget pointer_target(const platform::RenderTarget& target) {
    return target.is_window() ? PointerTarget::window() : PointerTarget::image_target(target.image.id());
}

void update_ui_viewport(World& world) {
    const platform::Window* window = world.try_resource<platform::Window>();
    if (window == nullptr) return;  // headless: whoever runs the UI sets the viewport
    UiViewport next;
    // A zero or negative scale becomes 1. The factor stays the window's even when the camera draws
    // into an image.
    next.scale_factor = window->scale_factor > 0 ? window->scale_factor : 1.0f;
    next.width = static_cast<float>(window->physical_width);
    next.height = static_cast<float>(window->physical_height);
    const platform::Images* images = world.try_resource<platform::Images>();
    // The first active camera in query order wins; with none, or without Images, the window's
    // physical size set above stands.
    for (auto [e, camera] : world.query<const platform::Camera2d>()) {
        if (!camera.active || images == nullptr) continue;
        const Vec2 size = platform::target_size(camera, *window, *images);
        next.width = size.x;
        next.height = size.y;
        next.target = pointer_target(camera.target);
        break;
    }
    const UiViewport* current = world.try_resource<UiViewport>();
    if (current == nullptr || current->width != next.width || current->height != next.height ||
        current->scale_factor != next.scale_factor || !(current->target == next.target)) {
        world.insert_resource(next);
    }
}

}  // namespace engine::ui
