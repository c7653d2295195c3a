#pragma once
// The back view of a miner climbing the shaft, one of four steps.
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/people/look.hpp"

namespace korvalde::art::people {

inline constexpr std::uint32_t CLIMB_STEPS = 4;

// A new 64 x 64 outlined frame. Steps 1 and 3 reach with opposite hands and feet; a step
// above 3 stops the program.
Canvas paint_climb_frame(const MinerLook& look, std::uint32_t step, std::uint8_t load);

}  // namespace korvalde::art::people
