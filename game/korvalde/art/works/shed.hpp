#pragma once
// The open-fronted timber shed on the surface, in two layers of one size so that what
// stands inside can be shown between them.
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art::works {

inline constexpr std::int32_t SHED_WIDTH = 224;
inline constexpr std::int32_t SHED_HEIGHT = 144;

// layer 0: the back wall and floor; any other value: the front frame with the roof.
Canvas paint_shed(std::uint8_t layer);

}  // namespace korvalde::art::works
