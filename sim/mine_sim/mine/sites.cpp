/*
 * Picks the tile to dig next at a site and moves the mine's records on once the site runs out. The
 * target functions only read: they turn a site into a tile, a stand point and a lift, or nothing.
 * next_site_tile passes that answer on, while advance_site acts on an empty one by dropping the
 * ore entry, extending the gallery or sinking the shaft. A tile has to be opened with dig_tile
 * before its site is advanced, since progress is judged by which tiles are still solid.
 */
#include "sim/mine_sim/mine/sites.hpp"

#include <algorithm>

#include "sim/mine_sim/mine/gallery.hpp"
#include "sim/mine_sim/num.hpp"

namespace mine_sim::mine {

namespace {

bool solid(world::TileReader& tiles, std::int32_t x, std::int32_t y) { return !tiles.at(x, y).open; }

bool solid_ore(world::TileReader& tiles, std::int32_t x, std::int32_t y) {
    const world::Tile tile = tiles.at(x, y);
    return !tile.open && tile.ore != world::ORE_NONE;
}

std::optional<SiteTarget> ore_target(const Mine& mine, const world::Terrain& terrain, const Site::Ore& ore) {
    if (ore.level >= mine.levels.size()) return std::nullopt;
    const std::int32_t floor = mine.levels[ore.level].floor;
    const std::int32_t x = ore.x;
    world::TileReader tiles(terrain);
    // Only ore in these two rows keeps the site alive; plain rock left anywhere in the column does
    // not.
    if (!solid_ore(tiles, x, num::wrap_sub(floor, 4)) && !solid_ore(tiles, x, num::wrap_sub(floor, 3))) {
        return std::nullopt;
    }
    // The lowest solid tile of the four rows above the floor; higher rows need the stepladder.
    for (std::int32_t k = 0; k < 4; ++k) {
        const std::int32_t row = num::wrap_sub(floor, k + 1);
        if (solid(tiles, x, row)) {
            // k counts the rows between the tile and the floor row. k = 0 and 1 are dug from the
            // ground, k = 2 needs a lift of 0.44 and k = 3 one of 1.44.
            const float lift = std::max(static_cast<float>(k) - 1.56f, 0.0f);
            return SiteTarget{x, row, static_cast<float>(x) + 0.5f, static_cast<float>(floor), lift};
        }
    }
    return std::nullopt;
}

// A face is dug from its top down: its top row (floor - 3) is part of it only where the
// gallery is three rows high. That height is a noise lookup, so it is asked only while the
// top row is still solid.
std::optional<SiteTarget> face_target(const Mine& mine, const world::Terrain& terrain, const Site::Face& face) {
    if (face.level >= mine.levels.size() || face.side > 1) return std::nullopt;
    const Level& level = mine.levels[face.level];
    const std::int32_t floor = level.floor;
    const std::int32_t x = face_column(level, face.side);
    const auto at_row = [&](std::int32_t row) {
        // The digger stands 0.62 columns off the face, on the shaft side. Tile x spans x to x + 1,
        // so a left face at -8 is dug from -6.38 and a right one at 12 from 11.38.
        const float stand_x = face.side == 0 ? static_cast<float>(x) + 1.62f : static_cast<float>(x) - 0.62f;
        return SiteTarget{x, row, stand_x, static_cast<float>(floor), 0.0f};
    };
    world::TileReader tiles(terrain);
    const std::int32_t top = num::wrap_sub(floor, 3);
    if (solid(tiles, x, top) && gallery_height(terrain.seed, x, floor) == 3) return at_row(top);
    for (std::int32_t k = 2; k >= 1; --k) {
        const std::int32_t row = num::wrap_sub(floor, k);
        if (solid(tiles, x, row)) return at_row(row);
    }
    return std::nullopt;
}

// Whether face_target has a tile, without the gallery's height while a lower row is solid.
bool face_has_tile(const Mine& mine, const world::Terrain& terrain, const Site::Face& face) {
    if (face.level >= mine.levels.size() || face.side > 1) return false;
    const Level& level = mine.levels[face.level];
    const std::int32_t x = face_column(level, face.side);
    const std::int32_t floor = level.floor;
    world::TileReader tiles(terrain);
    // The order of rows does not matter to a yes or no, so those needing no height lookup come
    // first. The set of rows must match face_target.
    if (solid(tiles, x, num::wrap_sub(floor, 1)) || solid(tiles, x, num::wrap_sub(floor, 2))) return true;
    return solid(tiles, x, num::wrap_sub(floor, 3)) && gallery_height(terrain.seed, x, floor) == 3;
}

std::optional<SiteTarget> shaft_target(const Mine& mine, const world::Terrain& terrain) {
    const std::int32_t row = mine.shaft;
    world::TileReader tiles(terrain);
    for (const std::int32_t x : {0, 1}) {
        // 1.0 is the edge between the two shaft columns, so one stand point serves both tiles.
        if (solid(tiles, x, row)) return SiteTarget{x, row, 1.0f, static_cast<float>(row), 0.0f};
    }
    return std::nullopt;
}

}  // namespace

void set_marker(world::Terrain& terrain, std::int32_t x, std::int32_t y, world::Marker marker) {
    world::Tile tile = world::tile_at(terrain, x, y);
    tile.marker = marker;
    world::set_tile(terrain, x, y, tile);
}

std::optional<SiteTarget> next_site_tile(const Mine& mine, const world::Terrain& terrain, const Site& site) {
    if (const auto* ore = std::get_if<Site::Ore>(&site.value)) return ore_target(mine, terrain, *ore);
    if (const auto* face = std::get_if<Site::Face>(&site.value)) return face_target(mine, terrain, *face);
    return shaft_target(mine, terrain);
}

std::optional<SiteTarget> advance_site(Mine& mine, world::Terrain& terrain, const Site& site) {
    if (const auto* ore = std::get_if<Site::Ore>(&site.value)) {
        const auto target = ore_target(mine, terrain, *ore);
        // Erasing a pair already gone does nothing, so several diggers may find the same site
        // empty.
        if (!target) mine.ores.erase({ore->level, ore->x});
        return target;
    }
    if (const auto* face = std::get_if<Site::Face>(&site.value)) {
        // A face on a level that does not exist (an edited save) is ignored.
        if (face->level >= mine.levels.size() || face->side > 1) return std::nullopt;
        if (const auto target = face_target(mine, terrain, *face)) return target;
        // The second face_target works out the face column afresh, so it sees the gallery as
        // extended. There is one extension per call: if the new face has no solid tile either, the
        // result is empty.
        extend_gallery(mine, terrain, face->level, face->side);
        return face_target(mine, terrain, *face);
    }
    const std::int32_t deepest = mine.levels.empty() ? 0 : mine.levels.back().floor;
    // A row joins the shaft only when both its tiles are open, and rows already open are passed in
    // one call. The count stops at the deepest level's floor; with no levels that limit is 0.
    while (mine.shaft < deepest && !shaft_target(mine, terrain)) {
        set_marker(terrain, 0, mine.shaft, world::Marker::Shaft);
        set_marker(terrain, 1, mine.shaft, world::Marker::Shaft);
        mine.shaft += 1;
    }
    return shaft_target(mine, terrain);
}

bool advance_face(Mine& mine, world::Terrain& terrain, const Site::Face& face) {
    // A face on a level that does not exist (an edited save) is ignored.
    if (face.level >= mine.levels.size() || face.side > 1) return false;
    // Same steps as the face branch of advance_site; a change to one belongs in the other, or the
    // mine would grow differently depending on which was called.
    if (face_has_tile(mine, terrain, face)) return true;
    extend_gallery(mine, terrain, face.level, face.side);
    return face_has_tile(mine, terrain, face);
}

void dig_tile(world::Terrain& terrain, std::int32_t x, std::int32_t y) {
    world::Tile dug = world::tile_at(terrain, x, y);
    dug.open = true;
    dug.dug = true;
    dug.ore = world::ORE_NONE;
    world::set_tile(terrain, x, y, dug);

    const std::int32_t below = num::wrap_add(y, 1);
    world::Tile b = world::tile_at(terrain, x, below);
    if (b.marker == world::Marker::Post) {
        b.marker = world::Marker::None;
        world::set_tile(terrain, x, below, b);
        // The marker two rows down is cleared along with the post's, without looking at what it
        // is.
        set_marker(terrain, x, num::wrap_add(y, 2), world::Marker::None);
    } else if (b.marker == world::Marker::Lamp) {
        b.marker = world::Marker::None;
        world::set_tile(terrain, x, below, b);
        // dug still holds the tile as written above, so this second write adds only the lamp.
        dug.marker = world::Marker::Lamp;
        world::set_tile(terrain, x, y, dug);
    }
}

}  // namespace mine_sim::mine
