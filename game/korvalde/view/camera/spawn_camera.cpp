/*
 * Spawns one entity with a default transform and camera; update_view_area later finds it by query
 * and places it.
 */
#include "game/korvalde/view/camera/spawn_camera.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/camera.hpp"
#include "engine/platform/transform.hpp"

namespace korvalde::view::camera {

void spawn_camera(engine::World& world) {
    world.spawn_with(engine::platform::Transform{}, engine::platform::Camera2d{});
}

}  // namespace korvalde::view::camera
