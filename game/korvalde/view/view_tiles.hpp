#pragma once
// Which tile columns or rows a stretch of the world covers.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "sim/mine_sim/num.hpp"

namespace korvalde::view {

// World units across one tile.
inline constexpr float TILE = 32.0f;

// The tile column (or row, of a negated y) of a world coordinate, saturated to the 32-bit
// range and widened so that margins added to it cannot wrap.
[[nodiscard]] inline std::int64_t tile_of(float world) { return mine_sim::num::sat_i32(std::floor(world / TILE)); }

struct TileSpan {
    std::int32_t first = 0;
    std::int32_t last = 0;
    bool operator==(const TileSpan&) const = default;
};

// tile_of(a) - margin .. tile_of(b) + margin, the smaller first, held inside the 32-bit
// range so that a view far out cannot wrap around.
[[nodiscard]] inline TileSpan tile_span(float a, float b, std::int32_t margin) {
    const std::int64_t lo = std::min(tile_of(a), tile_of(b));
    const std::int64_t hi = std::max(tile_of(a), tile_of(b));
    return {mine_sim::num::clamp_i32(lo - margin), mine_sim::num::clamp_i32(hi + margin)};
}

}  // namespace korvalde::view
