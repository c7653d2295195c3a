#pragma once
// The ground line. Rows grow downward, so a smaller height is higher ground.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "sim/mine_sim/world/terrain.hpp"

namespace mine_sim::world {

// Half the width of the flat ground around the shaft.
inline constexpr float FLAT_HALF_WIDTH = 17.0f;

// The ground without platforms: flat at row 0 for |c| <= 17, full relief from |c| = 43. On
// the flat its zero is +0 or -0, as the relief's noise has it.
float natural_surface(std::uint64_t seed, float c);
// The ground with the terrain's pads, then `extra` (to price a planned building's levelling).
float surface_height_with(const Terrain& terrain, float c, std::optional<Pad> extra);
float surface_height(const Terrain& terrain, float c);
// surface_height for a walker's feet, which come out the same for +0 and -0: on the flat
// ground the noise that only decides the zero's sign is not worked out.
float walking_height(const Terrain& terrain, float c);

// The highest ground over tile column x: the smallest of the surface at x, x + 1, x + 0.5.
template <class Surface>
float column_top(const Surface& surface, std::int32_t x) {
    const float fx = static_cast<float>(x);
    const float a = surface(fx);
    const float b = surface(fx + 1.0f);
    const float c = surface(fx + 0.5f);
    return std::min(std::min(a, b), c);
}

}  // namespace mine_sim::world
