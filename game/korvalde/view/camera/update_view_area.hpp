#pragma once
// The camera's glide: follow target, zoom and position easing, pixel snap, and the
// rectangle of the world on screen.
namespace engine {
class World;
}

namespace korvalde::view::camera {

// Update, second of CameraMoved: writes CameraRig, ViewArea and the camera's transform
// and scale. Does nothing without a window or a camera.
void update_view_area(engine::World& world);

}  // namespace korvalde::view::camera
