#pragma once
// Wind sway of still plant pictures: each frame leans the rows sideways, more at the top.
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art {

constexpr std::int32_t SWAY_FRAMES = 5;

// Row j moves by round((1 - j / h)^1.6 * amplitude * step) pixels; positive steps lean right.
Canvas sway_frame(const Canvas& picture, float amplitude, std::int32_t step);
// Frames for steps -2 .. 2 side by side; frame 2 is the picture itself.
Canvas sway_strip(const Canvas& picture, float amplitude);

}  // namespace korvalde::art
