/*
 * Places the overlay quad over the view in every frame and, less often, recomputes the light it
 * shows. A rebuild has a fixed order: the tiles fill the grid, miners and lanterns add their
 * splats, the light is spread, and the result is encoded into the map's texels. LightGrid carries
 * the state between frames; its timer, seed, message cursor and covered rectangle decide whether
 * the last result can stay.
 */
#include "game/korvalde/view/light/update_light_grid.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/material.hpp"
#include "engine/platform/render_world.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/daylight.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/light/flicker.hpp"
#include "game/korvalde/view/light/lantern.hpp"
#include "game/korvalde/view/light/light_grid.hpp"
#include "game/korvalde/view/light/light_material.hpp"
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace korvalde::view::light {
namespace {

namespace platform = engine::platform;
using mine_sim::miner::Body;
using mine_sim::miner::Miner;
using mine_sim::miner::Previous;

constexpr float OVERLAY_SPARE = 4.0f;  // world units beyond the view, two on every side

// Runs even when the grid is kept, because the view can move between two rebuilds. A view 640
// units wide gets a scale of 644, which leaves 2 units past each edge.
void place_overlay(engine::World& world, engine::Entity overlay, const engine::Rect& view) {
    platform::Transform* t = world.get_mut<platform::Transform>(overlay);
    if (!t) return;
    const engine::Vec2 c = view.center();
    t->translation = {c.x, c.y, z::LIGHT_OVERLAY};
    t->scale = {view.width() + OVERLAY_SPARE, view.height() + OVERLAY_SPARE};
}

// Whether a new world was made since the last frame (marks it seen).
bool world_replaced(engine::World& world, LightGrid& grid) {
    // The resource is tested first, so the cursor is not used in a world that has no such
    // messages.
    return world.has_resource<engine::Messages<save::WorldReplaced>>() && grid.replaced.any(world);
}

// Whether the grid built last can stay; counts the refresh timer down either way.
bool keep_grid(LightGrid& grid, float delta, std::uint64_t seed, bool replaced, const engine::Rect& view) {
    grid.refresh_timer -= delta;
    // Both rectangles are axis-aligned, so two opposite corners inside mean that the whole view is
    // inside. An unset `covered` forces a rebuild.
    return grid.refresh_timer > 0.0f && !replaced && seed == grid.world_seed && grid.covered &&
           grid.covered->contains(view.min) && grid.covered->contains(view.max);
}

void splat(LightGrid& grid, const Splat& s) { splat_light(grid, s.x, s.y, s.color); }

// Each miner's lantern where it is drawn: between its last two tick positions.
void splat_miners(engine::World& world, LightGrid& grid, float t) {
    const float a = world.resource<engine::FixedTime>().overstep_fraction();
    for (auto [e, miner, body, previous] : world.query<const Miner, const Body, const Previous>()) {
        const MinerLight light = miner_light(body, previous, a, t);
        for (std::size_t i = 0; i < light.count; ++i) splat(grid, light.splats[i]);
    }
}

void splat_lanterns(engine::World& world, LightGrid& grid, float t, float night) {
    for (auto [e, lantern, transform] : world.query<const Lantern, const platform::Transform>()) {
        // The global transform gives the place in the world even when the lantern is the child of
        // another entity.
        const platform::Affine2 at = platform::global_affine(world, e);
        splat(grid, lantern_light(lantern, {at.tx, at.ty}, night, t));
    }
}

void upload(engine::World& world, engine::Entity overlay, const LightGrid& grid) {
    const platform::MaterialQuad* quad = world.get<platform::MaterialQuad>(overlay);
    platform::Material* material = quad ? world.resource_mut<platform::Materials>().get_mut(quad->material) : nullptr;
    if (!material) return;
    // The shader's `region`. The size is the map's, not the grid's: the grid fills only the map's
    // top-left width x height texels, and texture coordinates span the whole map.
    material->uniforms = {static_cast<float>(grid.x0), static_cast<float>(grid.y0), static_cast<float>(MAP_WIDTH),
                          static_cast<float>(MAP_HEIGHT)};
    platform::Image* map = world.resource_mut<platform::Images>().get_mut(
        material->texture, engine::PixelRect{0, 0, grid.width, grid.height});
    // Guards the raw byte writes below, which take four bytes per texel: 208 x 128 x 4 = 106496.
    // The grid itself must be no larger than the map.
    if (!map || map->width != MAP_WIDTH || map->height != MAP_HEIGHT ||
        map->bytes.size() != std::size_t{map->width} * map->height * 4)
        return;
    for (std::int32_t j = 0; j < grid.height; ++j) {
        for (std::int32_t i = 0; i < grid.width; ++i) {
            const Rgb& cell = grid.cells[grid.index(i, j)];
            std::uint8_t* texel = map->pixel(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j));
            // Three bytes only, so alpha keeps the 255 from setup_light.
            for (std::size_t c = 0; c < 3; ++c) texel[c] = encode_light(cell[c], LIGHT_FLOOR[c]);
        }
    }
}

}  // namespace

void update_light_grid(engine::World& world, LightGrid& grid) {
    if (world.count<Overlay>() != 1) return;
    const engine::Entity overlay = world.single<Overlay>();
    const engine::Rect view = world.resource<camera::ViewArea>().rect;
    // Comes before the early return below, so the quad follows the camera in frames that keep the
    // grid.
    place_overlay(world, overlay, view);

    const engine::RealTime& real = world.resource<engine::RealTime>();
    const auto& terrain = world.resource<mine_sim::world::Terrain>();
    // Evaluated on its own and not inside the condition, where an expired timer would skip it. The
    // message would then stay unseen and cause a second rebuild in the next frame.
    const bool replaced = world_replaced(world, grid);
    if (keep_grid(grid, real.delta, terrain.seed, replaced, view)) return;
    // Adding keeps the average rate: a timer at -0.004 gets one period less 0.004 seconds. After a
    // gap longer than a period the sum is still negative; cutting it to 0 drops the backlog, which
    // would otherwise force a rebuild in frame after frame.
    grid.refresh_timer = std::max(grid.refresh_timer + REFRESH_SECONDS, 0.0f);
    grid.world_seed = terrain.seed;
    // The margin lets the camera move a little before the view leaves the covered area.
    grid.covered = engine::Rect{view.min - engine::Vec2{COVERED_MARGIN, COVERED_MARGIN},
                                view.max + engine::Vec2{COVERED_MARGIN, COVERED_MARGIN}};

    // Real time, like the refresh timer, so neither depends on the virtual clock.
    const float t = real.elapsed_f32();
    const Daylight& daylight = world.resource<Daylight>();
    fill_tiles(grid, grid_extent(view), terrain, {daylight.ambient.x, daylight.ambient.y, daylight.ambient.z}, t);
    splat_miners(world, grid, t);
    splat_lanterns(world, grid, t, daylight.night);
    // Comes after the tiles and all splats, since it can only spread light that is already in the
    // grid.
    spread_light(grid);
    upload(world, overlay, grid);
}

}  // namespace korvalde::view::light
