#pragma once
// The scenery and works plugins on a world of their own: the simulation's resources they
// read, a view area set by hand (no camera systems) and a manual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/render_world.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/save/messages.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/ordering.hpp"
#include "game/korvalde/view/scenery/glow_art.hpp"
#include "game/korvalde/view/scenery/scenery_plugin.hpp"
#include "game/korvalde/view/works/works_plugin.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/events.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/store.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace view_test {

using engine::platform::Sprite;
using engine::platform::Transform;
using engine::platform::Visibility;

struct SceneWorld {
    double seconds = 0.0;
    engine::App app;

    explicit SceneWorld(std::uint64_t seed = 42) {
        app.insert_resource(engine::ClockSource::manual(&seconds));
        app.world().resource_mut<engine::Log>().print = false;
        app.insert_resource(engine::platform::Images{});
        app.insert_resource(mine_sim::world::new_terrain(seed));
        app.insert_resource(mine_sim::factory::Factory{});
        app.insert_resource(mine_sim::mine::Mine{});
        app.insert_resource(mine_sim::Clock{});
        app.insert_resource(mine_sim::Store{});
        app.insert_resource(korvalde::view::camera::ViewArea{});
        app.add_message<mine_sim::SimEvent>();
        app.add_message<korvalde::save::WorldReplaced>();
        app.configure_set(engine::Update, korvalde::view::CAMERA_MOVED);
        app.add_plugin<korvalde::view::scenery::SceneryPlugin>();
        app.add_plugin<korvalde::view::works::WorksPlugin>();
    }

    engine::World& world() { return app.world(); }
    // One frame after `dt` seconds of real time (the first frame has no delta).
    void frame(double dt = 1.0 / 60.0) {
        seconds += dt;
        app.update();
    }
    void view(engine::Rect rect) { world().resource_mut<korvalde::view::camera::ViewArea>().rect = rect; }
    mine_sim::factory::Factory& factory() { return world().resource_mut<mine_sim::factory::Factory>(); }
    mine_sim::world::Terrain& terrain() { return world().resource_mut<mine_sim::world::Terrain>(); }

    // Every entity with C, in the query's order.
    template <class C>
    std::vector<engine::Entity> with() {
        std::vector<engine::Entity> out;
        for (auto [e, c] : world().query<const C>()) out.push_back(e);
        return out;
    }
    const Sprite& sprite(engine::Entity e) { return *world().get<Sprite>(e); }
    engine::Vec3 at(engine::Entity e) { return world().get<Transform>(e)->translation; }
    bool visible(engine::Entity e) { return engine::platform::is_visible(world(), e); }
};

// A view 1440 x 860 wide centred on (x, y).
inline engine::Rect view_at(float x, float y) { return {{x - 720.0f, y - 430.0f}, {x + 720.0f, y + 430.0f}}; }

// The bytes of one pixel of an image in the store.
inline const std::uint8_t* pixel(engine::World& world, const engine::platform::ImageHandle& h, std::uint32_t x,
                                 std::uint32_t y) {
    return world.resource<engine::platform::Images>().get(h)->pixel(x, y);
}

}  // namespace view_test
