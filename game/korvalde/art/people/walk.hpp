#pragma once
// One walk cycle of the side view.
#include <array>
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/people/look.hpp"
#include "game/korvalde/art/people/pose.hpp"

namespace korvalde::art::people {

inline constexpr std::size_t WALK_FRAMES = 8;

// The pose of walk frame i (0 .. 7). Carrying shortens the stride and holds both hands
// up at the shoulder.
Pose walk_pose(std::uint32_t i, bool carry, std::uint8_t load);
// The eight frames in cycle order.
std::array<Canvas, WALK_FRAMES> walk_frames(const MinerLook& look, bool carry, std::uint8_t load);

}  // namespace korvalde::art::people
