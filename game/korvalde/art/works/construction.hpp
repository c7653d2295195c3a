#pragma once
// The pictures that stand in for a building while it is not in service, sized to it.
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art::works {

// Rope railing on posts around an untouched site: w x 40.
Canvas paint_railing(std::int32_t w);
// Timber scaffold while the building goes up: w x h.
Canvas paint_scaffold(std::int32_t w, std::int32_t h);
// Heap of stones and logs while it is pulled down: w x 30 (empty below width 7).
Canvas paint_pile(std::int32_t w);

}  // namespace korvalde::art::works
