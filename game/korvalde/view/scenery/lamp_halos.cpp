/*
 * Finds the lamp tiles around the view and keeps one glow sprite on each. lamp_halo_positions
 * turns terrain and view into a list of points, and place_lamp_halos deals that list out to the
 * sprites that exist, removes the surplus and spawns what is lacking. No sprite is tied to a
 * particular lamp, which works because the halos are all spawned with the same look.
 */
#include "game/korvalde/view/scenery/lamp_halos.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/core/world.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/light/lantern.hpp"
#include "game/korvalde/view/scenery/glow_art.hpp"
#include "game/korvalde/view/view_tiles.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace korvalde::view::scenery {

using engine::platform::Sprite;
using engine::platform::Transform;

// A lamp in column 3, row 2 gives x = 3.5 * 32 = 112 and y = -(64 + 13) = -77.
std::vector<engine::Vec3> lamp_halo_positions(const mine_sim::world::Terrain& terrain, const engine::Rect& view) {
    std::vector<engine::Vec3> out;
    const TileSpan columns = tile_span(view.min.x, view.max.x, LAMP_MARGIN_TILES);
    // World y grows upward while rows count downward, so the bounds are negated and swapped: the
    // view's top edge gives the first row.
    const TileSpan rows = tile_span(-view.max.y, -view.min.y, LAMP_MARGIN_TILES);
    if (rows.last < 0) return out;  // all above ground
    const std::int64_t first_row = std::max(rows.first, 0);
    // The counters are 64-bit so that stepping past a last index at the 32-bit limit cannot
    // overflow.
    for (std::int64_t y = first_row; y <= rows.last; ++y) {
        for (std::int64_t x = columns.first; x <= columns.last; ++x) {
            const auto tile = mine_sim::world::tile_at(terrain, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
            if (tile.marker != mine_sim::world::Marker::Lamp) continue;
            // Centred on the column, 13 px below the tile's top edge.
            out.push_back({(static_cast<float>(x) + 0.5f) * 32.0f, -(32.0f * static_cast<float>(y) + 13.0f), z::HALO});
        }
    }
    return out;
}

void place_lamp_halos(engine::World& world) {
    const std::vector<engine::Vec3> positions =
        lamp_halo_positions(world.resource<mine_sim::world::Terrain>(), world.resource<camera::ViewArea>().rect);
    // Counts the positions already taken, and is also where spawning resumes. With five lamps and
    // three sprites the query loop stops at 3 and two are spawned; with two lamps the third sprite
    // is despawned.
    std::size_t used = 0;
    for (auto [e, halo, transform] : world.query<const LampHalo, Transform>()) {
        if (used < positions.size()) {
            transform.translation = positions[used++];
        } else {
            world.despawn(e);
        }
    }
    // When the pool already covers the lamps, the glow image need not be looked up.
    if (used == positions.size()) return;
    const engine::platform::ImageHandle glow = world.resource<GlowArt>().glow;
    for (; used < positions.size(); ++used) {
        Sprite sprite;
        sprite.image = glow;
        // Its alpha is the flicker's, set every frame.
        sprite.color = engine::platform::Color::srgb(1.0f, 0.72f, 0.34f, 1.0f);
        sprite.custom_size = engine::Vec2{LAMP_HALO_SIZE, LAMP_HALO_SIZE};
        const engine::Vec3 p = positions[used];
        world.spawn_with(LampHalo{}, light::Halo{LAMP_HALO_ALPHA, false}, std::move(sprite),
                         Transform::from_xyz(p.x, p.y, p.z));
    }
}

}  // namespace korvalde::view::scenery
