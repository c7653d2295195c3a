#pragma once
// Everything one chunk paint needs, copied out of the terrain on the main thread so the
// paint itself can run on any worker.
#include <array>
#include <cstdint>
#include <functional>

#include "sim/mine_sim/world/terrain.hpp"
#include "sim/mine_sim/world/tile.hpp"

namespace korvalde::art::terrain {

using mine_sim::world::Tile;

constexpr std::int32_t CHUNK_TILES_ACROSS = 16;
constexpr std::int32_t WINDOW = 20;  // the chunk and a margin of two tiles on every side
constexpr std::int32_t TILE_PIXELS = 32;
constexpr std::int32_t CHUNK_PIXELS = CHUNK_TILES_ACROSS * TILE_PIXELS;
// Stands in for the ground line of chunks that lie wholly below the ground.
constexpr float NO_GROUND = -3.4028235e38f;

enum class Decoration : std::uint8_t { Bare, Stalactites, Stalagmites, Mushrooms, Roots, Crystals };

struct ChunkContext {
    std::array<Tile, 400> tiles{};               // window (lx, ly) in -2..17 at (ly + 2) * 20 + lx + 2
    std::array<Decoration, 400> decorations{};   // same index
    std::array<float, CHUNK_PIXELS> surface{};   // ground line in world pixels per pixel column
    std::uint64_t seed = 0;
    std::int32_t x0 = 0;  // world tile of the first column
    std::int32_t y0 = 0;  // world tile of the first row

    // The window tile at window column and row, both clamped into 0..19.
    const Tile& window(std::int32_t col, std::int32_t row) const {
        const std::int32_t c = col < 0 ? 0 : (col > WINDOW - 1 ? WINDOW - 1 : col);
        const std::int32_t r = row < 0 ? 0 : (row > WINDOW - 1 ? WINDOW - 1 : row);
        return tiles[static_cast<std::size_t>(r * WINDOW + c)];
    }
};

// The world as the context sees it: the tiles (with edits) and the ground line at a
// fractional column. Tests feed synthetic worlds through it.
struct TileQuery {
    std::function<Tile(std::int32_t, std::int32_t)> tile_at;
    std::function<float(float)> surface_height;
    std::uint64_t seed = 0;
};

Decoration decoration_kind(const TileQuery& world, std::int32_t x, std::int32_t y, const Tile& tile);
// Fills `decorations` from the window tiles, asking the world for their upper and lower neighbours.
void decoration_kinds(const TileQuery& world, ChunkContext& context);
ChunkContext chunk_context(const TileQuery& world, std::int32_t cx, std::int32_t cy);

// The same over the simulation's terrain.
TileQuery terrain_query(const mine_sim::world::Terrain& terrain);
Decoration decoration_kind(const mine_sim::world::Terrain& terrain, std::int32_t x, std::int32_t y, const Tile& tile);
ChunkContext chunk_context(const mine_sim::world::Terrain& terrain, std::int32_t cx, std::int32_t cy);

}  // namespace korvalde::art::terrain
