#pragma once
// Still-life props that stand on the surface near the shaft.
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art::works {

enum class Prop : std::uint8_t { Boxes = 0, Barrels = 1, LampPost = 2, OreCart = 3 };

inline constexpr std::int32_t PROP_SIZE = 64;

// A 64 x 64 outlined picture of the prop; the same variant always gives the same pixels.
Canvas paint_prop(Prop variant);

}  // namespace korvalde::art::works
