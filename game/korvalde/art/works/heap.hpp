#pragma once
// The eight growth stages of a store heap, a cone of lumps in one item's colours.
#include <cstdint>
#include <vector>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art::works {

inline constexpr std::int32_t HEAP_STAGES = 8;
inline constexpr std::int32_t HEAP_WIDTH = 44;
inline constexpr std::int32_t HEAP_HEIGHT = 52;

// Stage 0 (empty) to stage 7 (full), each 44 x 52; join them with hstack for the strip.
std::vector<Canvas> paint_heap(const Ramp& ramp);

}  // namespace korvalde::art::works
