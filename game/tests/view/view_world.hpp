#pragma once
// A bare engine world with what the miner and particle systems read, without a window:
// the painted glow, puff and item icons, a view rectangle, daylight, the clocks and an
// empty simulation.
#include <cstddef>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/image.hpp"
#include "game/korvalde/art/images.hpp"
#include "game/korvalde/art/nature/clouds.hpp"
#include "game/korvalde/art/works/item_icons.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/daylight.hpp"
#include "game/korvalde/view/fx/dice.hpp"
#include "game/korvalde/view/fx/particle.hpp"
#include "game/korvalde/view/scenery/glow_art.hpp"
#include "game/korvalde/view/works/works_art.hpp"
#include "sim/mine_sim/events.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace view_test {

namespace platform = engine::platform;
using korvalde::view::fx::Particle;

inline void add_view_resources(engine::World& w, engine::Rect view = {{-720.0f, -430.0f}, {720.0f, 430.0f}}) {
    auto& images = w.insert_resource(platform::Images{});
    w.insert_resource(
        korvalde::view::scenery::GlowArt{korvalde::art::canvas_image(korvalde::art::nature::paint_glow(), images),
                                         korvalde::art::canvas_image(korvalde::art::nature::paint_puff(), images)});
    korvalde::view::works::WorksArt works;
    for (std::size_t i = 0; i < mine_sim::ITEM_COUNT; ++i)
        works.items[i] =
            korvalde::art::canvas_image(korvalde::art::works::paint_item(static_cast<std::uint8_t>(i)), images);
    w.insert_resource(std::move(works));
    w.insert_resource(korvalde::view::camera::ViewArea{view});
    w.insert_resource(korvalde::view::Daylight{});
    w.insert_resource(korvalde::view::fx::Dice{});
    w.insert_resource(engine::VirtualTime{});
    w.insert_resource(engine::FixedTime{1.0f / 30.0f});
    w.insert_resource(mine_sim::factory::Factory{});
    w.insert_resource(mine_sim::world::new_terrain(7));
    mine_sim::mine::Mine mine;
    mine.levels.push_back(mine_sim::mine::Level{6, {10, 10}});
    w.insert_resource(std::move(mine));
    w.add_message<mine_sim::SimEvent>();
}

// One frame's virtual delta.
inline void set_delta(engine::World& w, float dt) {
    auto& t = w.resource_mut<engine::VirtualTime>();
    t.delta = dt;
    t.elapsed += static_cast<double>(dt);
}

struct Spawned {
    engine::Entity entity;
    Particle particle;
    platform::Sprite sprite;
    platform::Transform transform;
};

// Every particle, in spawn order.
inline std::vector<Spawned> particles(engine::World& w) {
    std::vector<Spawned> out;
    for (auto [e, p, s, t] : w.query<const Particle, const platform::Sprite, const platform::Transform>())
        out.push_back({e, p, s, t});
    return out;
}

// `n` long-lived dots far from everything, to fill the world up to a particle count.
inline void fill_particles(engine::World& w, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        Particle p;
        p.life = 1000.0f;
        w.spawn_with(p, platform::Sprite{}, platform::Transform::from_xyz(0.0f, 1.0e6f, 10.0f));
    }
}

}  // namespace view_test
