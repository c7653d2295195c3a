#pragma once
// Which tiles of which chunks a list of changed tiles asks to repaint: each changed tile
// and its eight neighbours, whose edges and decorations depend on it.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/geometry.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace korvalde::view::terrain {

// At this many distinct tiles a chunk is painted whole on the task pool instead of tile
// by tile on the frame.
inline constexpr std::size_t WHOLE_CHUNK_TILES = 61;

struct LocalTile {
    std::uint8_t x = 0;  // 0..15 within the chunk
    std::uint8_t y = 0;
    bool operator==(const LocalTile&) const = default;
};

struct RepaintGroup {
    mine_sim::world::ChunkKey chunk;
    std::vector<LocalTile> tiles;  // without duplicates, in first-seen order

    // The pixels of the chunk image that these tiles cover.
    engine::PixelRect pixel_bounds() const;
};

// One group per chunk touched, in first-seen order.
std::vector<RepaintGroup> group_repaints(std::span<const mine_sim::world::TilePos> changed);

}  // namespace korvalde::view::terrain
