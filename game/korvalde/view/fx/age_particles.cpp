#include <algorithm>
#include <cmath>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/view/fx/fx_systems.hpp"
#include "game/korvalde/view/fx/particle.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::view::fx {
namespace {

namespace num = mine_sim::num;
namespace platform = engine::platform;

constexpr float MAX_STEP = 0.1f;
constexpr float HOMING_START = 0.35f;  // fraction of the life before a particle turns to its target
constexpr float HOMING_SPAN = 0.65f;   // the rest of the life
constexpr float TARGET_RISE = 24.0f;   // aim above the target's feet

}  // namespace

void age_particles(engine::World& world) {
    const float dt = std::min(world.resource<engine::VirtualTime>().delta, MAX_STEP);
    // Paused: nothing moves or ages, and every alpha stays as it is.
    if (!(dt > 0.0f)) return;
    for (auto [e, p, transform, sprite] : world.query<Particle, platform::Transform, platform::Sprite>()) {
        p.age += dt;
        if (p.age >= p.life) {
            world.queue([e = e](engine::World& w) { w.despawn(e); });
            continue;
        }
        const float t = p.age / p.life;
        if (p.target && t > HOMING_START) {
            // A target that is gone leaves the particle flying on its own.
            if (const auto* to = world.get<platform::Transform>(*p.target)) {
                const float u = (t - HOMING_START) / HOMING_SPAN;
                const float w = std::min(u * u * dt * 30.0f, 1.0f);
                transform.translation.x = (1.0f - w) * transform.translation.x + w * to->translation.x;
                transform.translation.y = (1.0f - w) * transform.translation.y + w * (to->translation.y + TARGET_RISE);
            }
        }
        p.velocity.y += p.gravity * dt;
        p.velocity = p.velocity * num::exp(-p.drag * dt);
        transform.translation.x += p.velocity.x * dt;
        transform.translation.y += p.velocity.y * dt;
        if (p.growth > 0.0f && sprite.custom_size) {
            sprite.custom_size->x += p.growth * dt;
            sprite.custom_size->y += p.growth * dt;
        }
        const float strength = p.glow && p.drag == 0.0f ? num::sin(art::PI * t) : num::pow(1.0f - t, 0.7f);
        sprite.color.a = strength * p.peak * std::min(p.age * 12.0f, 1.0f);
    }
}

}  // namespace korvalde::view::fx
