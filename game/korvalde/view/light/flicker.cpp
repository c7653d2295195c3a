/*
 * Gives lights a shared wave of brightness and applies it each run to the alpha of the halo
 * sprites.
 */
#include "game/korvalde/view/light/flicker.hpp"

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/render_world.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/view/daylight.hpp"
#include "game/korvalde/view/light/lantern.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::view::light {

namespace num = mine_sim::num;

float flicker(float x, float t) {
    return 0.94f + 0.04f * num::sin(2.1f * x + 7.3f * t) + 0.03f * num::sin(5.3f * x + 12.7f * t);
}

void flicker_lanterns(engine::World& world) {
    const float t = world.resource<engine::RealTime>().elapsed_f32();
    const float night = world.resource<Daylight>().night;
    for (auto [e, halo, sprite, transform] :
         world.query<const Halo, engine::platform::Sprite, const engine::platform::Transform>()) {
        // The global position, not the entity's own transform, so a halo attached to a parent gets
        // the phase of where it really stands.
        const float x = engine::platform::global_affine(world, e).tx;
        const float k = halo.night_only ? night : 1.0f;
        // Computed from the halo's base alpha, not the sprite's last one, so the factors never
        // compound over frames.
        sprite.color.a = halo.alpha * k * flicker(x, t);
    }
}

}  // namespace korvalde::view::light
