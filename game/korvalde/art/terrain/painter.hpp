#pragma once
// The 512 x 512 picture of one terrain chunk: ground line and grass, rock strata with
// their textures and ore, cave walls, and each tile's decorations.
#include <cstdint>
#include <span>
#include <vector>

#include "game/korvalde/art/terrain/context.hpp"
#include "game/korvalde/art/terrain/patterns.hpp"

namespace korvalde::art::terrain {

// Strides of a chunk's RGBA bytes.
constexpr std::size_t PIXEL_BYTES = 4;
constexpr std::size_t TILE_ROW_BYTES = TILE_PIXELS * PIXEL_BYTES;       // one pixel row of one tile
constexpr std::size_t CHUNK_ROW_BYTES = CHUNK_PIXELS * PIXEL_BYTES;     // one pixel row of the chunk
constexpr std::size_t TILE_BAND_BYTES = TILE_PIXELS * CHUNK_ROW_BYTES;  // one row of tiles
constexpr std::size_t CHUNK_BYTES = CHUNK_PIXELS * CHUNK_ROW_BYTES;

// RGBA bytes, rows top to bottom; transparent where the sky shows through.
std::vector<std::uint8_t> paint_chunk(const ChunkContext& context, const TerrainPatterns& patterns);
// Repaints the 32 x 32 area of tile (tx, ty), 0..15 each, in a chunk's bytes (at least CHUNK_BYTES).
void paint_tile(const ChunkContext& context, const TerrainPatterns& patterns, std::uint32_t tx, std::uint32_t ty,
                std::span<std::uint8_t> bytes);

}  // namespace korvalde::art::terrain
