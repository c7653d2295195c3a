#pragma once
// The names other systems order themselves against in Update.
#include <string_view>

namespace korvalde::view {

// The camera's two systems. Everything that places things relative to the view runs after.
inline constexpr std::string_view CAMERA_MOVED = "CameraMoved";
// Runs after CAMERA_MOVED; the particles and the light grid run after it, so they see this
// frame's miner positions.
inline constexpr std::string_view PLACE_MINERS = "place_miners";

}  // namespace korvalde::view
