#pragma once
// One frame of a building kind's sprite, outlined.
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"
#include "sim/mine_sim/data/kind.hpp"

namespace korvalde::art::works {

// kind: 0 Sawmill, 1 Smelter, 2 Forge, 3 Workshop, 4 Assembly, 5 Lab, 6 Drill (stops on any
// other value). state: bit 0 = working. phase: 0..1 within the working loop.
Canvas paint_building(std::uint8_t kind, std::uint32_t state, float phase);
inline Canvas paint_building(mine_sim::data::Kind kind, std::uint32_t state, float phase) {
    return paint_building(static_cast<std::uint8_t>(kind), state, phase);
}

}  // namespace korvalde::art::works
