#pragma once
// The boring machine: the Drill kind's picture, also shown on display in the Assembly.
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art::works {

// Paints into the caller's canvas (112 x 64 fits it exactly) and draws no outline. The
// machine moves only for state 1; the lamp is lit whenever bit 0 is set.
void paint_drill(Canvas& canvas, std::uint32_t state, float phase);

}  // namespace korvalde::art::works
