#pragma once
// The HUD's own painted icons: the four speed symbols and the gear, opaque ICON_COLOR
// pixels on a transparent background.
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::ui {

inline constexpr std::int32_t SPEED_ICON_WIDTH = 20;
inline constexpr std::int32_t SPEED_ICON_HEIGHT = 10;
inline constexpr std::int32_t GEAR_ICON_SIZE = 15;

// Index 0 pause (two bars), 1..3 that many right-pointing triangles (speeds 1, 2, 4).
art::Canvas paint_speed_icon(std::int32_t index);
// Eight teeth around a hole.
art::Canvas paint_gear_icon();

}  // namespace korvalde::ui
