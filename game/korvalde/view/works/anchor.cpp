/*
 * Works out where a building's sprite stands, from its place and two sizes: the kind's width in
 * tiles and the sprite's size in pixels. Ground buildings are centred on their tiles and follow
 * the surface, gallery buildings stand on their level's floor. Positions are rounded to whole
 * pixels, with world y pointing up and depths therefore negated.
 */
#include "game/korvalde/view/works/anchor.hpp"

#include <string>
#include <variant>

#include "engine/core/fail.hpp"
#include "game/korvalde/art/works/kind_size.hpp"
#include "sim/mine_sim/data/kind_table.hpp"
#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/world/surface.hpp"

namespace korvalde::view::works {

namespace num = mine_sim::num;
using mine_sim::factory::Place;

engine::Vec2 sprite_size(mine_sim::data::Kind kind) {
    const auto k = static_cast<std::uint8_t>(kind);
    return {static_cast<float>(art::works::kind_width(k)), static_cast<float>(art::works::kind_height(k))};
}

Anchor building_anchor(mine_sim::data::Kind kind, const Place& place, const mine_sim::world::Terrain& terrain,
                       const mine_sim::mine::Mine& mine) {
    const float w = sprite_size(kind).x;
    if (const auto* ground = std::get_if<Place::Ground>(&place.value)) {
        const float half = static_cast<float>(mine_sim::data::kind_width(kind)) / 2.0f;
        const float c = static_cast<float>(ground->x) + half;
        // Centres the sprite on its tiles: at x = 10, a 3-tile kind with a 120 px sprite has c =
        // 11.5 and starts at 368 - 60 = 308.
        const float x = num::round_away(c * 32.0f - w / 2.0f);
        // Sits 4 px below the surface line: a surface height of 5 gives -164.
        const float y = num::round_away(-4.0f - 32.0f * mine_sim::world::surface_height(terrain, c));
        return {{x, y}, false};
    }
    const auto& gallery = std::get<Place::Gallery>(place.value);
    // Has to come before the level is used as an index below.
    if (gallery.level >= mine.levels.size())
        engine::fail("building on gallery level " + std::to_string(gallery.level) + " of a mine with " +
                     std::to_string(mine.levels.size()) + " levels");
    const float floor = static_cast<float>(mine.levels[gallery.level].floor);
    const float y = num::round_away(-32.0f * floor);
    // The two sides mirror each other about x = 32. With at = 3 and a 64 px sprite, this side
    // spans 96 to 160 and the other, flipped, -96 to -32.
    if (gallery.side != 0) return {{num::round_away((gallery.at + 2.0f) * 32.0f - w), y}, false};
    return {{num::round_away(-32.0f * gallery.at), y}, true};
}

engine::Rect building_rect(const mine_sim::factory::Building& building,
                                     const mine_sim::world::Terrain& terrain, const mine_sim::mine::Mine& mine) {
    const Anchor anchor = building_anchor(building.kind, building.place, terrain, mine);
    return engine::Rect::from_size(anchor.at, sprite_size(building.kind));
}

}  // namespace korvalde::view::works
