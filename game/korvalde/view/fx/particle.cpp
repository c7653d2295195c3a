/*
 * Effects collect particles in a Spawns list through the dot and puff forms, which differ in
 * picture and layer, and queue_spawns hands the whole list to the world as one command.
 */
#include "game/korvalde/view/fx/particle.hpp"

#include <utility>

#include "engine/core/world.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/scenery/glow_art.hpp"

namespace korvalde::view::fx {
namespace {

namespace platform = engine::platform;

void add(Spawns& out, engine::Vec2 at, float z, platform::Sprite sprite, float size, Particle particle) {
    sprite.custom_size = engine::Vec2{size, size};
    out.push_back(NewParticle{particle, std::move(sprite), platform::Transform::from_xyz(at.x, at.y, z)});
}

}  // namespace

void spawn_particle(Spawns& out, engine::Vec2 at, float size, platform::Color colour, Particle particle) {
    platform::Sprite sprite;  // no image: the white pixel
    sprite.color = colour;
    // The glow flag picks the layer: HALO lies above the light overlay, DOT does not.
    add(out, at, particle.glow ? z::HALO : z::DOT, std::move(sprite), size, particle);
}

void spawn_puff(Spawns& out, const scenery::GlowArt& art, engine::Vec2 at, float size, platform::Color colour,
                Particle particle) {
    platform::Sprite sprite;
    sprite.image = art.puff;
    sprite.color = colour;
    // Cleared whatever the caller passed, since a puff stays on its own layer below the overlay.
    particle.glow = false;
    add(out, at, z::PUFF, std::move(sprite), size, particle);
}

void queue_spawns(engine::World& world, Spawns spawns) {
    if (spawns.empty()) return;
    // The list moves into the command, which then moves each sprite out, so the command is good
    // for one run.
    world.queue([spawns = std::move(spawns)](engine::World& w) mutable {
        for (NewParticle& p : spawns) w.spawn_with(p.particle, std::move(p.sprite), p.transform);
    });
}

platform::Color srgb(float r, float g, float b) { return platform::Color::srgb(r, g, b, 1.0f); }

// A rectangle from 0 to 10 grown by 2 accepts -2 and 12.
bool in_grown(const engine::Rect& rect, engine::Vec2 p, float by) {
    return p.x >= rect.min.x - by && p.x <= rect.max.x + by && p.y >= rect.min.y - by && p.y <= rect.max.y + by;
}

}  // namespace korvalde::view::fx
