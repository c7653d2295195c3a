#pragma once
// Which chunks lie within a margin of the view. Computed in 64 bits, so a view at the
// far ends of the 32-bit tile range neither wraps nor loops over billions of chunks.
#include <cstdint>

#include "engine/core/geometry.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace korvalde::view::terrain {

// Chunk rows above this one hold only sky and are never drawn.
inline constexpr std::int64_t TOP_CHUNK_ROW = -2;
inline constexpr std::int32_t STREAM_MARGIN = 8;  // tiles: chunks painted
inline constexpr std::int32_t KEEP_MARGIN = 30;   // tiles: chunk views kept
inline constexpr std::int32_t CACHE_MARGIN = 52;  // tiles: the terrain's chunk cache kept

// Both ends included; empty when a first end lies past its last.
struct ChunkRange {
    std::int64_t cx0 = 0;
    std::int64_t cx1 = -1;
    std::int64_t cy0 = 0;
    std::int64_t cy1 = -1;

    bool empty() const { return cx0 > cx1 || cy0 > cy1; }
    bool contains(mine_sim::world::ChunkKey key) const {
        return key.cx >= cx0 && key.cx <= cx1 && key.cy >= cy0 && key.cy <= cy1;
    }
    bool operator==(const ChunkRange&) const = default;
};

// A view with no area, or with NaN corners, counts as empty.
bool empty_view(const engine::Rect& area);

// The chunks holding the tiles of `area` (world units, y up) widened by `margin` tiles,
// never above TOP_CHUNK_ROW.
ChunkRange chunk_range(const engine::Rect& area, std::int32_t margin);

}  // namespace korvalde::view::terrain
