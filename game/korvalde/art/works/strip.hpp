#pragma once
// A building kind's animation strip: the idle frame, then twelve working frames.
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"
#include "sim/mine_sim/data/kind.hpp"

namespace korvalde::art::works {

inline constexpr std::int32_t STRIP_FRAMES = 13;

// Frame 0 idle; frame f (1..12) working at phase (f - 1) / 12. 13 kind widths wide.
Canvas building_strip(std::uint8_t kind);
inline Canvas building_strip(mine_sim::data::Kind kind) { return building_strip(static_cast<std::uint8_t>(kind)); }

}  // namespace korvalde::art::works
