#pragma once
// The side view of a miner facing right, and the boot and load painters it shares with the
// back view.
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/people/look.hpp"
#include "game/korvalde/art/people/pose.hpp"

namespace korvalde::art::people {

inline constexpr std::int32_t FRAME_SIZE = 64;

// A new 64 x 64 outlined frame.
Canvas paint_person(const MinerLook& look, const Pose& pose);
// One boot whose sole lies on row trunc(y) - 1.
void paint_boot(Canvas& c, float x, float y, float bias);
// The carried load around (x, y): nothing, a sack, or (any other value) a pack frame.
void paint_load(std::uint8_t load, Canvas& c, float x, float y);

}  // namespace korvalde::art::people
