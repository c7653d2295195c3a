#pragma once
// What stands in or hangs into one terrain tile: cave decorations, floor pebbles of dug
// tiles and the mine's furnishing (ladder, bridge deck, timber frame, lamp).
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/ramps.hpp"
#include "game/korvalde/art/terrain/context.hpp"

namespace korvalde::art::terrain {

// A tapered spike: direction > 0 hangs down from row trunc(y), else stands with its base on row trunc(y) - 1.
void paint_strands(Canvas& canvas, float x, float y, float length, float direction, float radius, const Ramp& ramp);

// Draws on the 32 x 32 canvas of world tile (ax, ay), which must lie in the context's chunk.
void paint_decoration(const ChunkContext& context, Canvas& canvas, const Tile& tile, std::int32_t ax, std::int32_t ay);

}  // namespace korvalde::art::terrain
