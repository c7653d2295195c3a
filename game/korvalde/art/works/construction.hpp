#pragma once
// The pictures that stand in for a building while it is not in service, sized to it.
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art::works {

// Left column of post k of n evenly spread over a width w; the product is taken in 64 bits
// so wide canvases cannot overflow it.
constexpr std::int32_t post_column(std::int32_t k, std::int32_t n, std::int32_t w) {
    return static_cast<std::int32_t>((static_cast<std::int64_t>(k) * (static_cast<std::int64_t>(w) - 8)) / n) + 2;
}

// Rope railing on posts around an untouched site: w x 40.
Canvas paint_railing(std::int32_t w);
// Timber scaffold while the building goes up: w x h.
Canvas paint_scaffold(std::int32_t w, std::int32_t h);
// Heap of stones and logs while it is pulled down: w x 30 (empty below width 7).
Canvas paint_pile(std::int32_t w);

}  // namespace korvalde::art::works
