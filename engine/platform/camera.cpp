/*
 * Converts between world units and target pixels for a 2D camera, with target_size giving the
 * `size` that the other functions take. Both conversions measure from the target's centre and flip
 * y, because pixels count downwards and world y counts upwards.
 */
#include "engine/platform/camera.hpp"

namespace engine::platform {

Vec2 target_size(const Camera2d& camera, const Window& window, const Images& images) {
    if (camera.target.is_window())
        return {static_cast<float>(window.physical_width), static_cast<float>(window.physical_height)};
    const Image* image = images.get(camera.target.image);
    if (!image) return {};
    return {static_cast<float>(image->width), static_cast<float>(image->height)};
}

// With an 800x600 target, scale 2 and the camera at (0, 0), pixel (500, 200) is 100 right of and
// 100 above the centre: world (200, 200).
Vec2 viewport_to_world(const Camera2d& camera, const Transform& t, Vec2 size, Vec2 pixel) {
    const Vec2 from_centre{pixel.x - size.x * 0.5f, size.y * 0.5f - pixel.y};
    return {t.translation.x + from_centre.x * camera.scale, t.translation.y + from_centre.y * camera.scale};
}

// The inverse of viewport_to_world; the scale divides here, so it must not be 0.
Vec2 world_to_viewport(const Camera2d& camera, const Transform& t, Vec2 size, Vec2 world) {
    const Vec2 from_centre{(world.x - t.translation.x) / camera.scale, (world.y - t.translation.y) / camera.scale};
    return {from_centre.x + size.x * 0.5f, size.y * 0.5f - from_centre.y};
}

Rect visible_world(const Camera2d& camera, const Transform& t, Vec2 size) {
    const Vec2 half = size * (0.5f * camera.scale);
    const Vec2 c = t.translation.xy();
    return {c - half, c + half};
}

}  // namespace engine::platform
