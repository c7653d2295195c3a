#pragma once
// The brick value of the brickwork pattern at a canvas pixel, for the tapering stacks
// (furnace, chimney) that shade it with their own light term instead of a flat block.
#include <cstdint>

namespace korvalde::art::works {

// Bricks 14 px long in courses of 8 rows, aligned to the canvas; mortar and joints 0.1.
float brick_value(std::uint32_t seed, std::int32_t x, std::int32_t y);

}  // namespace korvalde::art::works
