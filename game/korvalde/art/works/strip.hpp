#pragma once
// A building kind's animation strip: the idle frame, then twelve working frames.
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art::works {

inline constexpr std::int32_t STRIP_FRAMES = 13;

// Frame 0 idle; frame f (1..12) working at phase (f - 1) / 12. 13 kind widths wide.
Canvas building_strip(std::uint8_t kind);

}  // namespace korvalde::art::works
