#pragma once
// The steel pulley wheel on top of the headframe, in eight rotation frames.
#include <cstdint>
#include <vector>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art::works {

inline constexpr std::int32_t WHEEL_FRAMES = 8;
inline constexpr std::int32_t WHEEL_SIZE = 40;

// Frame 0 to 7, each 40 x 40, turning 7.5 degrees clockwise per frame; eight frames make
// one spoke spacing, so the strip loops.
std::vector<Canvas> paint_wheel();

}  // namespace korvalde::art::works
