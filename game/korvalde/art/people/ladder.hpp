#pragma once
// The miners' wooden stepladder.
#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art::people {

// 40 x 64: two splayed rails cut by the bottom edge, five rungs, a board across the top.
Canvas paint_ladder();

}  // namespace korvalde::art::people
