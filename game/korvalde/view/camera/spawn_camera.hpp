#pragma once
// The world view's single 2D camera.
namespace engine {
class World;
}

namespace korvalde::view::camera {

// PreStartup: spawns the camera drawing into the primary window.
void spawn_camera(engine::World& world);

}  // namespace korvalde::view::camera
