#pragma once
// The player's hands on the camera: pan, drag, zoom steps, home and the follow cycle.
#include "engine/core/message.hpp"
#include "engine/platform/input.hpp"

namespace engine {
class World;
}

namespace korvalde::view::camera {

// What camera_control keeps between frames.
struct ControlState {
    float wheel = 0.0f;     // wheel steps not yet turned into a zoom step
    bool dragging = false;  // a drag began outside the interface and a button is still held
    engine::MessageCursor<engine::platform::MouseMotion> motion;
    engine::MessageCursor<engine::platform::MouseWheel> wheel_messages;
};

// Update, first of CameraMoved: writes CameraRig from this frame's input. Does nothing
// without a window or a camera.
void camera_control(engine::World& world, ControlState& state);

}  // namespace korvalde::view::camera
