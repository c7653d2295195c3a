// The chunk context over the simulation's terrain (kept apart so that painting code and
// its tests do not pull in the terrain itself).
#include "game/korvalde/art/terrain/context.hpp"

#include "sim/mine_sim/world/surface.hpp"

namespace korvalde::art::terrain {

TileQuery terrain_query(const mine_sim::world::Terrain& terrain) {
    return TileQuery{
        [&terrain](std::int32_t x, std::int32_t y) { return mine_sim::world::tile_at(terrain, x, y); },
        [&terrain](float column) { return mine_sim::world::surface_height(terrain, column); },
        terrain.seed,
    };
}

Decoration decoration_kind(const mine_sim::world::Terrain& terrain, std::int32_t x, std::int32_t y, const Tile& tile) {
    return decoration_kind(terrain_query(terrain), x, y, tile);
}

ChunkContext chunk_context(const mine_sim::world::Terrain& terrain, std::int32_t cx, std::int32_t cy) {
    return chunk_context(terrain_query(terrain), cx, cy);
}

}  // namespace korvalde::art::terrain
