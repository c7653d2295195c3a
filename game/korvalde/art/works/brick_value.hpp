#pragma once
// The brick value of the brickwork pattern at a canvas pixel: `masonry` shades it as a flat
// block, the tapering stacks (furnace, chimney) with their own light term.
#include <cstdint>

namespace korvalde::art::works {

// Bricks 14 px long in courses of 8 rows, aligned to the canvas; mortar and joints 0.1.
float brick_value(std::uint32_t seed, std::int32_t x, std::int32_t y);

}  // namespace korvalde::art::works
