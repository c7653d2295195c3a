/*
 * Turns transforms into affine maps, scaling first, then rotating, then translating, and composes
 * parent with child.
 */
#include "engine/platform/transform.hpp"

#include <cmath>

namespace engine::platform {

Affine2 Affine2::from(const Transform& t) {
    const float cs = t.rotation == 0.0f ? 1.0f : std::cos(t.rotation);
    const float sn = t.rotation == 0.0f ? 0.0f : std::sin(t.rotation);
    return Affine2{cs * t.scale.x, sn * t.scale.x, -sn * t.scale.y, cs * t.scale.y,
                   t.translation.x, t.translation.y, t.translation.z};
}

// A parent at x 10 with scale 2 puts a child at x 3 at 2 * 3 + 10 = 16.
Affine2 Affine2::then_child(const Affine2& k) const {
    return Affine2{a * k.a + c * k.b, b * k.a + d * k.b, a * k.c + c * k.d, b * k.c + d * k.d,
                   a * k.tx + c * k.ty + tx, b * k.tx + d * k.ty + ty, z + k.z};
}

}  // namespace engine::platform
