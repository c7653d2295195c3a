#pragma once
// Sprite writes that happen only when the value differs, so that an unchanged sprite is
// not marked changed.
#include "engine/core/world.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"

namespace korvalde::view::scenery {

// An entity without a Visibility counts as Inherited.
inline engine::platform::Visibility visibility_of(const engine::World& world, engine::Entity e) {
    const auto* v = world.get<engine::platform::Visibility>(e);
    return v ? *v : engine::platform::Visibility::Inherited;
}

inline void set_visibility(engine::World& world, engine::Entity e, engine::platform::Visibility v) {
    if (world.alive(e) && visibility_of(world, e) != v) world.insert(e, v);
}

inline void set_sprite_rect(engine::World& world, engine::Entity e, const engine::Rect& rect) {
    const auto* sprite = world.get<engine::platform::Sprite>(e);
    if (sprite && sprite->rect != rect) world.get_mut<engine::platform::Sprite>(e)->rect = rect;
}

inline void set_sprite_image(engine::World& world, engine::Entity e, const engine::platform::ImageHandle& image) {
    const auto* sprite = world.get<engine::platform::Sprite>(e);
    if (sprite && !(sprite->image == image)) world.get_mut<engine::platform::Sprite>(e)->image = image;
}

// Frame k of a strip of frames w x h side by side.
inline engine::Rect strip_frame(float k, float w, float h) { return {{k * w, 0.0f}, {(k + 1.0f) * w, h}}; }

}  // namespace korvalde::view::scenery
