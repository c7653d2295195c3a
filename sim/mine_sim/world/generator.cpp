/*
 * Computes a tile from the seed and its position alone. generate_tile finds the natural ground
 * line, returns sky above it, and below it picks a material, then tests for a cave, then for ore.
 * Pads play no part here. Each noise layer XORs its own constant into the seed so that the layers
 * differ.
 */
#include "sim/mine_sim/world/generator.hpp"

#include <algorithm>
#include <cmath>

#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/world/seeded.hpp"
#include "sim/mine_sim/world/surface.hpp"

namespace mine_sim::world {
namespace {

std::uint8_t material_class(std::uint64_t seed, float X, float Y, float top) {
    const float n = (-0.6f * top) + Y;
    const float m1 = fbm_noise(seed ^ 0x61u, X / 34.0f, Y / 60.0f, 3);
    // Depth n is shifted by noise whose reach grows with depth: at n = 50 it is 50 * 0.16 + 3 =
    // 11, so q lies between about 39 and 61.
    float q = (std::min(std::max(n, 0.0f), 90.0f) * 0.16f + 3.0f) * ((m1 - 0.5f) * 2.0f) + n;
    const float m2 = fbm_noise(seed ^ 0x62u, X / 11.0f, Y / 5.0f, 2);
    q = q + (m2 > 0.72f ? 9.0f : (m2 < 0.27f ? -7.0f : 0.0f));
    if (q < 4.0f) return 0;
    if (q < 13.0f) return 1;
    if (q < 46.0f) return 2;
    if (q < 104.0f) return 3;
    return 4;
}

bool is_cave(std::uint64_t seed, float X, float Y, float d) {
    // Written as a negation so that a NaN depth also counts as no cave.
    if (!(d > 7.0f)) return false;
    const float u = num::clamp01((d - 7.0f) / 60.0f);
    const float c1 = std::fabs(fbm_noise(seed ^ 0x71u, X / 21.0f, Y / 11.0f, 3) - 0.5f);
    // Values close to the noise's midpoint form thin winding bands. The half-width grows from
    // 0.013 to 0.023 at depth 67, and a second noise cuts the bands into stretches.
    if (c1 < 0.01f * u + 0.013f) {
        const float c2 = fbm_noise(seed ^ 0x72u, X / 38.0f, Y / 30.0f, 2);
        if (c2 > -0.05f * u + 0.54f) return true;
    }
    const float c3 = fbm_noise(seed ^ 0x73u, X / 17.0f, Y / 9.5f, 3);
    return c3 > -0.03f * u + 0.75f;
}

// The order of the tests is the precedence: the earliest match wins.
std::uint8_t ore_at(std::uint64_t seed, float X, float Y, float d) {
    // Fossils: single tiles from the hash, between depths 5 and 120.
    if (d > 5.0f) {
        const auto low = static_cast<std::uint32_t>(cell_hash(seed ^ 0x86u, num::sat_i32(X), num::sat_i32(Y)));
        if (low % 900u == 0 && d < 120.0f) return ORE_FOSSIL;
    }
    const float am = num::clamp01((d - 52.0f) / 58.0f);
    if (am > 0.0f &&
        fbm_noise(seed ^ 0x85u, X / 4.5f, Y / 4.5f, 2) > num::clamp01((d - 52.0f) / 78.0f) * (-0.04f) + 0.85f)
        return ORE_AMETHYST;
    // Gold and iron follow bands along a slanted direction.
    const float us = (X + 0.6f * Y) / 10.0f;
    const float vs = (Y - 0.35f * X) / 7.0f;
    // Reaches 1 at depth 90, where the band's half-width has grown from 0.013 to 0.021.
    const float g = num::clamp01((d - 26.0f) * 0.015625f);
    if (g > 0.0f && std::fabs(fbm_noise(seed ^ 0x84u, us, vs, 2) - 0.5f) < g * 0.008f + 0.013f &&
        fbm_noise(seed ^ 0x74u, X / 12.0f, Y / 10.0f, 2) > 0.64f)
        return ORE_GOLD;
    const float i = num::clamp01((d - 11.0f) / 34.0f);
    if (i > 0.0f && std::fabs(fbm_noise(seed ^ 0x83u, us, vs, 2) - 0.5f) < i * 0.012f + 0.022f &&
        fbm_noise(seed ^ 0x73u, X / 12.0f, Y / 10.0f, 2) > 0.62f)
        return ORE_IRON;
    // The threshold rises from 0.79 to 0.83 between depths 50 and 120, so copper thins out.
    if (d > 2.0f &&
        fbm_noise(seed ^ 0x82u, X / 5.0f, Y / 3.8f, 2) > num::clamp01((d - 50.0f) / 70.0f) * 0.04f + 0.79f)
        return ORE_COPPER;
    if (d > 3.0f &&
        fbm_noise(seed ^ 0x81u, X / 11.0f, Y / 2.6f, 2) > num::clamp01((d - 60.0f) / 80.0f) * 0.04f + 0.775f)
        return ORE_COAL;
    return ORE_NONE;
}

}  // namespace

Tile generate_tile(std::uint64_t seed, std::int32_t x, std::int32_t y) {
    const float X = static_cast<float>(x);
    const float Y = static_cast<float>(y);
    const float top = column_top([seed](float c) { return natural_surface(seed, c); }, x);
    // Sky needs the whole tile above ground: with top 3.5, row 2 is sky and row 3 is ground at d =
    // -0.5.
    if (top >= Y + 1.0f) return SKY_TILE;
    const float d = Y - top;
    Tile tile;
    tile.material = material_class(seed, X, Y, top);
    if (is_cave(seed, X, Y, d)) {
        tile.open = true;
        return tile;
    }
    tile.ore = ore_at(seed, X, Y, d);
    return tile;
}

}  // namespace mine_sim::world
