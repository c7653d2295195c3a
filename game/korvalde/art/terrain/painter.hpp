#pragma once
// The 512 x 512 picture of one terrain chunk: ground line and grass, rock strata with
// their textures and ore, cave walls, and each tile's decorations.
#include <cstdint>
#include <span>
#include <vector>

#include "game/korvalde/art/terrain/context.hpp"
#include "game/korvalde/art/terrain/patterns.hpp"

namespace korvalde::art::terrain {

constexpr std::size_t CHUNK_BYTES = 512 * 512 * 4;

// RGBA bytes, rows top to bottom; transparent where the sky shows through.
std::vector<std::uint8_t> paint_chunk(const ChunkContext& context, const TerrainPatterns& patterns);
// Repaints the 32 x 32 area of tile (tx, ty), 0..15 each, in a chunk's bytes (at least CHUNK_BYTES).
void paint_tile(const ChunkContext& context, const TerrainPatterns& patterns, std::uint32_t tx, std::uint32_t ty,
                std::span<std::uint8_t> bytes);

}  // namespace korvalde::art::terrain
