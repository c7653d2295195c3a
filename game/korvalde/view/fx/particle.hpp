#pragma once
// A particle: a small short-lived sprite that moves on its own. Every effect spawns its
// particles through the two forms below; age_particles moves, fades and ends them.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/geometry.hpp"
#include "engine/platform/color.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"

namespace engine {
class World;
}

namespace korvalde::view::scenery {
struct GlowArt;
}

namespace korvalde::view::fx {

// Above this many particles at the start of a frame, the emitters and the events start
// no new effect (a made batch's icon excepted).
inline constexpr std::size_t PARTICLE_CAP = 700;

struct Particle {
    engine::Vec2 velocity{};                              // px per second
    std::optional<engine::Entity> target = std::nullopt;  // a miner to fly to late in life
    float gravity = 0.0f;                                 // px/s^2 added to the vertical velocity; negative pulls down
    float drag = 0.0f;                                    // the velocity decays by e^(-drag dt)
    float age = 0.0f;                                     // seconds lived
    float life = 0.0f;                                    // seconds until it disappears
    float peak = 0.0f;                                    // alpha at full strength
    float growth = 0.0f;                                  // px per second added to both sides of the sprite
    bool glow = false;  // drawn above the light overlay; without drag it fades in and out
    bool operator==(const Particle&) const = default;
};

// Particles of one system run, spawned together by one queued command.
struct NewParticle {
    Particle particle;
    engine::platform::Sprite sprite;
    engine::platform::Transform transform;
};
using Spawns = std::vector<NewParticle>;

// A dot: one white pixel tinted `colour` (sRGB), `size` x `size`, at z 10, or at z 60
// when the particle glows.
void spawn_particle(Spawns& out, engine::Vec2 at, float size, engine::platform::Color colour, Particle particle);
// A puff of smoke or dust: the puff picture tinted `colour`, `size` x `size`, at z 9; never glows.
void spawn_puff(Spawns& out, const scenery::GlowArt& art, engine::Vec2 at, float size, engine::platform::Color colour,
                Particle particle);
// Queues the spawning of everything in `spawns`, in order.
void queue_spawns(engine::World& world, Spawns spawns);

// An sRGB colour given as fractions, opaque.
engine::platform::Color srgb(float r, float g, float b);

// Inside the rectangle grown by `by` on every side, edges included.
bool in_grown(const engine::Rect& rect, engine::Vec2 p, float by);

}  // namespace korvalde::view::fx
