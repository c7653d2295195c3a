#pragma once
// The rock colours of the terrain by rock class 0..4.
#include <array>

#include "game/korvalde/art/ramps.hpp"

namespace korvalde::art::terrain {

inline constexpr std::array<Ramp, 5> STRATA_RAMPS = {
    RAMPS[row::EARTH],
    RAMPS[row::COPPER],  // clay
    RAMPS[row::GREY_STONE],
    ramp(0x131726, 0x1f263d, 0x2f3a57, 0x445373, 0x60728f, 0x8a9fb0),  // slate
    ramp(0x110d1a, 0x1c1629, 0x2c233c, 0x413452, 0x5d4c6c, 0x83708b),  // deep rock
};

}  // namespace korvalde::art::terrain
