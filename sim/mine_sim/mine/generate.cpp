/*
 * Opens the starting mine: a two-column shaft and one gallery on each side of the first level.
 * Galleries are dug column by column, and extend_gallery records each one before the next is dug.
 */
#include "sim/mine_sim/mine/generate.hpp"

#include "sim/mine_sim/mine/gallery.hpp"
#include "sim/mine_sim/mine/sites.hpp"

namespace mine_sim::mine {

namespace {

constexpr std::int32_t FIRST_FLOOR = 6;

void dig_gallery(Mine& mine, world::Terrain& terrain, std::size_t side, std::int32_t columns) {
    for (std::int32_t n = 0; n < columns; ++n) {
        const std::int32_t x = gallery_column(side, n);
        const std::int32_t h = gallery_height(terrain.seed, x, FIRST_FLOOR);
        // A height of 2 opens rows 5 and 4; a height of 3 also opens row 3.
        for (std::int32_t k = 1; k <= h; ++k) dig_tile(terrain, x, FIRST_FLOOR - k);
        extend_gallery(mine, terrain, 0, side);
    }
}

}  // namespace

Mine generate_mine(world::Terrain& terrain) {
    Mine mine;
    // The level must exist before dig_gallery, because extend_gallery fails on a missing level.
    mine.levels.push_back(Level{FIRST_FLOOR, {0, 0}});
    for (std::int32_t r = 0; r < FIRST_FLOOR; ++r) {
        for (const std::int32_t x : {0, 1}) dig_tile(terrain, x, r);
        for (const std::int32_t x : {0, 1}) set_marker(terrain, x, r, world::Marker::Shaft);
    }
    mine.shaft = FIRST_FLOOR;
    dig_gallery(mine, terrain, 0, 7);
    dig_gallery(mine, terrain, 1, 10);
    return mine;
}

}  // namespace mine_sim::mine
