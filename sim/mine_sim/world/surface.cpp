#include "sim/mine_sim/world/surface.hpp"

#include <algorithm>
#include <cmath>

#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/world/seeded.hpp"

namespace mine_sim::world {

float natural_surface(std::uint64_t seed, float c) {
    const float w = num::smoothstep(num::clamp01((std::fabs(c) - FLAT_HALF_WIDTH) / 26.0f));
    const float r = fbm_noise(seed ^ 0x51u, c / 46.0f, 0.5f, 3);
    const float b = fbm_noise(seed ^ 0x52u, c / 9.0f, 3.5f, 2);
    const float hill = std::max((r - 0.36f) * 24.0f, -1.0f);
    return ((b - 0.5f) * 1.6f - hill) * w;
}

namespace {
// How far c lies beside the pad; 0 or less on it.
float pad_distance(const Pad& pad, float c) {
    return std::max(static_cast<float>(pad.from) - c, c - static_cast<float>(pad.to));
}

// Folds a pad that c lies beside into the running blend.
void blend_pad(const Pad& pad, float c, float& total, float& weight) {
    const float d = pad_distance(pad, c);
    if (d > 0.0f && d < 4.0f) {
        const float k = (4.0f / d) * (4.0f / d) - 1.0f;
        total = total + static_cast<float>(pad.y) * k;
        weight = weight + k;
    }
}

// On a pad (the first in order that holds c) the ground is the pad's: the natural ground,
// a few noise lookups, is asked for only off the pads.
template <class Natural>
float blended_surface(const Terrain& terrain, float c, const std::optional<Pad>& extra, Natural natural) {
    for (const Pad& pad : terrain.pads)
        if (pad_distance(pad, c) <= 0.0f) return static_cast<float>(pad.y);
    if (extra && pad_distance(*extra, c) <= 0.0f) return static_cast<float>(extra->y);
    float total = natural();
    float weight = 1.0f;
    for (const Pad& pad : terrain.pads) blend_pad(pad, c, total, weight);
    if (extra) blend_pad(*extra, c, total, weight);
    return total / weight;
}

}  // namespace

float surface_height_with(const Terrain& terrain, float c, std::optional<Pad> extra) {
    return blended_surface(terrain, c, extra, [&] { return natural_surface(terrain.seed, c); });
}

float surface_height(const Terrain& terrain, float c) { return surface_height_with(terrain, c, std::nullopt); }

float walking_height(const Terrain& terrain, float c) {
    // Off the pads only the zero's sign could differ from surface_height; NaN is not flat.
    return blended_surface(terrain, c, std::nullopt, [&] {
        return std::fabs(c) <= FLAT_HALF_WIDTH ? 0.0f : natural_surface(terrain.seed, c);
    });
}

}  // namespace mine_sim::world
