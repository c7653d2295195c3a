/*
 * Fits the sky to the current view each frame. update_sky reads the view and the zoom, decides
 * whether any sky can show, and passes these to separate steps for the quad, the hill rows and the
 * clouds. The steps look up daylight themselves and do not depend on each other's results. Hills
 * and clouds have only x and y written, so the depths given at spawn stay in force. A missing
 * window or camera rig has a fallback; the other resources are read without one.
 */
#include "game/korvalde/view/sky/update_sky.hpp"

#include <cmath>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/material.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "engine/platform/window.hpp"
#include "game/korvalde/view/camera/camera_rig.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/daylight.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/sky/backdrop.hpp"
#include "game/korvalde/view/sky/placement.hpp"
#include "game/korvalde/view/sky/sky_material.hpp"
#include "sim/mine_sim/clock.hpp"

namespace korvalde::view::sky {
namespace {

namespace platform = engine::platform;

constexpr float QUAD_SPARE = 4.0f;  // world units beyond the view, two on every side
constexpr double SECONDS_WRAP = 3600.0;  // keeps the twinkle's phase precise in 32 bits

Sky sky_uniform(const engine::World& world, engine::Vec2 c) {
    const Daylight& d = world.resource<Daylight>();
    const Bodies b = sky_bodies(d.hour, c);
    // The remainder is taken in double before narrowing to float. Below 3600 a float still
    // resolves about 0.00024 seconds, while an ever-growing time would move in coarser and coarser
    // steps.
    const double seconds = std::fmod(world.resource<engine::RealTime>().elapsed, SECONDS_WRAP);
    return Sky{{d.zenith.x, d.zenith.y, d.zenith.z, 1.0f},
               {d.horizon.x, d.horizon.y, d.horizon.z, 1.0f},
               {d.ambient.x, d.ambient.y, d.ambient.z, d.night},
               {b.sun.x, b.sun.y, b.moon.x, b.moon.y},
               {c.x, 0.8f * c.y - 20.0f, static_cast<float>(seconds), 0.0f}};
}

platform::Visibility shown_if(bool sky_shows) {
    return sky_shows ? platform::Visibility::Inherited : platform::Visibility::Hidden;
}

void update_quad(engine::World& world, const engine::Rect& view, bool sky_shows) {
    const engine::Vec2 c = view.center();
    const float night = world.resource<Daylight>().night;
    for (auto [e, shown, transform, visibility, quad] :
         world.query<platform::MaterialQuad, platform::Transform, platform::Visibility, const SkyQuad>()) {
        transform.translation = {c.x, c.y, z::SKY};
        transform.scale = {view.width() + QUAD_SPARE, view.height() + QUAD_SPARE};
        // Underground the terrain covers the whole view: the full-screen program would be
        // drawn for nothing.
        visibility = shown_if(sky_shows);
        // The hidden quad keeps its place over the view, but its material and uniforms are left as
        // they were.
        if (!sky_shows) continue;
        // The variant is chosen before the uniforms are written, because only the material now
        // shown gets them. The others hold old values until their turn, and are then refreshed in
        // the same frame that shows them.
        shown.material = quad.variants[static_cast<std::size_t>(sky_variant(night))];
        if (platform::Material* m = world.resource_mut<platform::Materials>().get_mut(shown.material))
            m->uniforms = SkyMaterial{sky_uniform(world, c)}.uniforms();
    }
}

void update_layers(engine::World& world, const engine::Rect& view, float zoom, bool sky_shows) {
    const Daylight& daylight = world.resource<Daylight>();
    const engine::Vec2 c = view.center();
    for (auto [e, layer, transform, sprite, visibility] :
         world.query<const Layer, platform::Transform, platform::Sprite, platform::Visibility>()) {
        visibility = shown_if(sky_shows);
        transform.translation.x = layer_x(layer, view, zoom);
        transform.translation.y = layer_y(layer, c, zoom);
        // Computed per sprite because the tint depends on the row's parallax factor; the clouds
        // below share a single one.
        sprite.color = layer_tint(daylight, layer.factor);
    }
}

void update_clouds(engine::World& world, const engine::Rect& view, float zoom) {
    const platform::Window* window = world.try_resource<platform::Window>();
    // Without a window the width counts as 0, and cloud_span falls back to the view's own width.
    const double span = cloud_span(window ? static_cast<float>(window->physical_width) : 0.0f, view.width());
    // Drift follows the simulation tick, unlike the stars' twinkle, which runs on real time.
    const std::uint64_t tick = world.resource<mine_sim::Clock>().tick;
    const platform::Color tint = cloud_tint(world.resource<Daylight>());
    const engine::Vec2 c = view.center();
    for (auto [e, cloud, transform, sprite] : world.query<const Cloud, platform::Transform, platform::Sprite>()) {
        transform.translation.x = cloud_x(cloud, tick, span, c.x, zoom);
        transform.translation.y = cloud_y(cloud, c.y, zoom);
        sprite.color = tint;
    }
}

}  // namespace

void update_sky(engine::World& world) {
    const engine::Rect view = world.resource<camera::ViewArea>().rect;
    const CameraRig* rig = world.try_resource<CameraRig>();
    // Without a rig, zoom 1 makes snap round to whole world units.
    const float zoom = rig ? rig->zoom_now : 1.0f;
    // World y points up, so max.y is the view's top edge: a top at -100 still shows sky, one at
    // -120 does not.
    const bool sky_shows = view.max.y > UNDERGROUND_TOP;
    update_quad(world, view, sky_shows);
    update_layers(world, view, zoom, sky_shows);
    update_clouds(world, view, zoom);
}

}  // namespace korvalde::view::sky
