/*
 * Copies a chunk's tiles with their margin out of the world, picks a decoration for each and
 * samples the ground line. chunk_context sets the origin and tiles first, because decoration_kinds
 * reads both. The choice depends only on the seed, the position and the neighbouring tiles, so
 * overlapping windows of the same world agree.
 */
#include "game/korvalde/art/terrain/context.hpp"

#include <algorithm>

#include "game/korvalde/art/ramps.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::terrain {
namespace {

namespace num = mine_sim::num;

bool natural_cave(const Tile& t) { return t.open && !t.sky && !t.dug; }

}  // namespace

Decoration decoration_kind(const TileQuery& world, std::int32_t x, std::int32_t y, const Tile& tile) {
    if (!natural_cave(tile)) return Decoration::Bare;
    // One value serves all the tests below. With solid rock below and above at y = 70, 0.1 gives
    // crystals, 0.2 mushrooms and 0.8 stalagmites, while 0.7 passes the floor tests and becomes
    // stalactites.
    const float r = hash01(world.seed ^ 0xdecaf005ull, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    if (!world.tile_at(x, num::wrap_add(y, 1)).open) {
        if (y >= 63 && r < 0.16f) return Decoration::Crystals;
        if (y >= 10 && r < 0.26f) return Decoration::Mushrooms;
        if (r > 0.74f) return Decoration::Stalagmites;
    }
    if (world.tile_at(x, num::wrap_sub(y, 1)).open) return Decoration::Bare;
    if (y <= 33 && r < 0.32f) return Decoration::Roots;
    if (r > 0.62f) return Decoration::Stalactites;
    return Decoration::Bare;
}

void decoration_kinds(const TileQuery& world, ChunkContext& context) {
    for (std::int32_t k = 0; k < WINDOW * WINDOW; ++k) {
        const std::int32_t x = num::wrap_add(context.x0, k % WINDOW - 2);
        // Index 42 is column 2, row 2 of the window and so the chunk's first tile. Neighbours are
        // asked of the world because those of the margin can lie outside the window.
        const std::int32_t y = num::wrap_add(context.y0, k / WINDOW - 2);
        const auto index = static_cast<std::size_t>(k);
        context.decorations[index] = decoration_kind(world, x, y, context.tiles[index]);
    }
}

ChunkContext chunk_context(const TileQuery& world, std::int32_t cx, std::int32_t cy) {
    ChunkContext context;
    context.seed = world.seed;
    context.x0 = num::wrap_mul(cx, CHUNK_TILES_ACROSS);
    context.y0 = num::wrap_mul(cy, CHUNK_TILES_ACROSS);
    for (std::int32_t k = 0; k < WINDOW * WINDOW; ++k) {
        context.tiles[static_cast<std::size_t>(k)] =
            world.tile_at(num::wrap_add(context.x0, k % WINDOW - 2), num::wrap_add(context.y0, k / WINDOW - 2));
    }
    decoration_kinds(world, context);
    if (context.y0 < 32) {
        const float left = static_cast<float>(context.x0);
        for (std::size_t i = 0; i < context.surface.size(); ++i) {
            // Samples at the pixel's centre, in tiles: pixel 0 of a chunk at x0 = 16 reads column
            // 16.015625.
            const float column = (static_cast<float>(i) + 0.5f) * 0.03125f + left;
            context.surface[i] = world.surface_height(column) * static_cast<float>(TILE_PIXELS);
        }
    } else {
        context.surface.fill(NO_GROUND);
    }
    return context;
}

}  // namespace korvalde::art::terrain
