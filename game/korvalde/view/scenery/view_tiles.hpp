#pragma once
// Which tile columns or rows a stretch of the world covers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "sim/mine_sim/num.hpp"

namespace korvalde::view::scenery {

struct TileSpan {
    std::int32_t first = 0;
    std::int32_t last = 0;
    bool operator==(const TileSpan&) const = default;
};

// floor(a / 32) - margin .. floor(b / 32) + margin, the smaller first, held inside the
// 32-bit range so that a view far out cannot wrap around.
inline TileSpan tile_span(float a, float b, std::int32_t margin) {
    const auto tile = [](float v) { return static_cast<std::int64_t>(mine_sim::num::sat_i32(std::floor(v / 32.0f))); };
    const auto held = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    };
    const std::int64_t lo = std::min(tile(a), tile(b));
    const std::int64_t hi = std::max(tile(a), tile(b));
    return {held(lo - margin), held(hi + margin)};
}

}  // namespace korvalde::view::scenery
