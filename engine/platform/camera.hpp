#pragma once
// The orthographic 2D camera: a Transform (translation x, y; rotation ignored) and a
// Camera2d. It draws into the window or into an image of the window's size.
#include <optional>

#include "engine/platform/color.hpp"
#include "engine/core/geometry.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/transform.hpp"
#include "engine/platform/window.hpp"

namespace engine::platform {

struct RenderTarget {
    ImageHandle image;  // null: the primary window

    bool is_window() const { return image.is_null(); }
    static RenderTarget window() { return {}; }
    static RenderTarget to_image(ImageHandle h) { return {std::move(h)}; }
};

struct Camera2d {
    bool active = true;  // an inactive camera draws nothing (and nothing is presented)
    // World units per physical pixel of the target.
    float scale = 1.0f;
    RenderTarget target;
};

// The background of every frame (linear).
struct ClearColor {
    Color color = Color::linear(0.0f, 0.0f, 0.0f, 1.0f);
};

// The size in physical pixels of what the camera draws into; (0, 0) when unknown.
Vec2 target_size(const Camera2d& camera, const Window& window, const Images& images);

// The world point under a physical target pixel (origin top left, y down).
Vec2 viewport_to_world(const Camera2d& camera, const Transform& camera_transform, Vec2 target_size, Vec2 pixel);
// The physical target pixel of a world point.
Vec2 world_to_viewport(const Camera2d& camera, const Transform& camera_transform, Vec2 target_size, Vec2 world);
// The world rectangle the camera shows.
Rect visible_world(const Camera2d& camera, const Transform& camera_transform, Vec2 target_size);

}  // namespace engine::platform
