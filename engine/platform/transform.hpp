#pragma once
// Where a sprite, quad or camera is. World units, y up. A child (engine::Parent) is
// placed relative to its parent's transform; z adds up the same way.
#include <cstdint>

#include "engine/core/geometry.hpp"

namespace engine::platform {

struct Transform {
    Vec3 translation;
    float rotation = 0.0f;  // radians, counter-clockwise about z
    Vec2 scale{1.0f, 1.0f};

    static Transform from_xyz(float x, float y, float z) { return Transform{{x, y, z}, 0.0f, {1.0f, 1.0f}}; }
};

enum class Visibility : std::uint8_t {
    Inherited,  // as the parent (visible without one)
    Visible,
    Hidden,
};

// A transform as a 2D affine map plus z: p' = (a * x + c * y + tx, b * x + d * y + ty).
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;
    float z = 0.0f;

    static Affine2 from(const Transform& t);
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // First `child`, then this.
    Affine2 then_child(const Affine2& child) const;
};

}  // namespace engine::platform
