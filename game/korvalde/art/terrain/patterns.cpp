#include "game/korvalde/art/terrain/patterns.hpp"

#include <cmath>

#include "game/korvalde/art/ramps.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::terrain {
namespace {

namespace num = mine_sim::num;

float f(std::int32_t v) { return static_cast<float>(v); }
std::uint32_t u(std::int32_t v) { return static_cast<std::uint32_t>(v); }
float lerp(float p, float q, float t) { return (q - p) * t + p; }
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// fmod into [0, m).
float wrap(float v, float m) {
    const float r = std::fmod(v, m);
    return r < 0.0f ? r + m : r;
}

constexpr StoneParams PEBBLE{21, 10.0f, 14, 14, 0.1f};
constexpr StoneParams STONE{41, 16.0f, 7, 10, 0.075f};
constexpr StoneParams SLATE{51, 9.0f, 4, 22, 0.085f};
constexpr StoneParams DEEP_ROCK{61, 12.0f, 14, 5, 0.085f};

template <typename Texel>
std::vector<float> fill_map(Texel texel) {
    std::vector<float> map(PATTERN_TEXELS);
    for (std::size_t i = 0; i < PATTERN_TEXELS; ++i) {
        map[i] = texel(static_cast<std::int32_t>(i % 256), static_cast<std::int32_t>(i / 256));
    }
    return map;
}

}  // namespace

float tile_noise(std::uint32_t seed, std::int32_t x, std::int32_t y, std::int32_t period) {
    const float cell = 256.0f / f(period);
    const float uu = f(x) / cell;
    const float vv = f(y) / cell;
    const std::int32_t ix = num::sat_i32(uu);
    const std::int32_t iy = num::sat_i32(vv);
    const float sx = smooth(uu - f(ix));
    const float sy = smooth(vv - f(iy));
    const std::uint32_t x0 = u(num::floor_mod(ix, period));
    const std::uint32_t x1 = u(num::floor_mod(num::wrap_add(ix, 1), period));
    const std::uint32_t y0 = u(num::floor_mod(iy, period));
    const std::uint32_t y1 = u(num::floor_mod(num::wrap_add(iy, 1), period));
    const float a = hash01(seed, x0, y0);
    const float b = hash01(seed, x1, y0);
    const float c = hash01(seed, x0, y1);
    const float d = hash01(seed, x1, y1);
    return lerp(lerp(a, b, sx), lerp(c, d, sx), sy);
}

CellSample cellular_noise(std::uint32_t seed, float x, float y, std::int32_t cells_x, std::int32_t cells_y) {
    const float uu = (x * 0.00390625f) * f(cells_x);
    const float vv = (y * 0.00390625f) * f(cells_y);
    const std::int32_t bx = num::sat_i32(std::floor(uu));
    const std::int32_t by = num::sat_i32(std::floor(vv));
    float f1 = 9.0f;
    float f2 = 9.0f;
    CellSample out;
    for (std::int32_t j = by - 1; j <= by + 1; ++j) {
        const std::uint32_t wj = u(num::floor_mod(j, cells_y));
        for (std::int32_t i = bx - 1; i <= bx + 1; ++i) {
            const std::uint32_t wi = u(num::floor_mod(i, cells_x));
            const float px = f(i) + 0.1f + 0.8f * hash01(seed, wi, wj);
            const float py = f(j) + 0.1f + 0.8f * hash01(seed + 1u, wi, wj);
            const float ox = uu - px;
            const float oy = vv - py;
            const float d = num::hypot(ox, oy);
            if (d < f1) {
                f2 = f1;
                f1 = d;
                out.dx = ox;
                out.dy = oy;
                out.value = hash01(seed + 2u, wi, wj);
            } else if (d < f2) {
                f2 = d;
            }
        }
    }
    out.edge = f2 - f1;
    return out;
}

float stones(const StoneParams& p, std::int32_t x, std::int32_t y) {
    const std::uint32_t s = p.seed;
    const float wx = wrap((tile_noise(s + 9u, x, y, 16) - 0.5f) * p.warp + f(x), 256.0f);
    const float wy = wrap((tile_noise(s + 10u, x, y, 16) - 0.5f) * p.warp + f(y), 256.0f);
    const CellSample c = cellular_noise(s, wx, wy, p.cells_x, p.cells_y);
    const float grain = (tile_noise(s + 11u, x, y, 64) - 0.5f) * 0.16f + (hash01(s + 12u, u(x), u(y)) - 0.5f) * 0.06f;
    if (p.mortar > c.edge) return grain * 0.5f + 0.16f;
    const float rim = (c.edge < 2.1f * p.mortar && c.dy < 0.0f) ? 0.1f : 0.0f;
    return 0.42f + (c.value - 0.5f) * 0.18f - (0.2f * c.dx + 0.34f * c.dy) + rim + grain;
}

float soil_texel(std::int32_t x, std::int32_t y) {
    const CellSample c = cellular_noise(21, f(x), f(y), 14, 14);
    if (c.value > 0.8f && c.edge > 0.28f) return stones(PEBBLE, x, y) + 0.16f;
    return (tile_noise(22, x, y, 18) - 0.5f) * 0.24f + 0.36f + (tile_noise(23, x, y, 64) - 0.5f) * 0.22f;
}

float sediment_texel(std::int32_t x, std::int32_t y) {
    const float yy = wrap((tile_noise(31, x, y, 5) - 0.5f) * 26.0f + f(y), 256.0f);
    const std::int32_t band = num::sat_i32(yy * 0.125f);
    const float shade = hash01(0x20, 0, u(band));
    const float seam = wrap(yy, 8.0f) < 1.2f ? -0.1f : 0.0f;
    const float speck = hash01(0x21, u(x / 2), u(y / 2)) > 0.975f ? 0.16f : 0.0f;
    return shade * 0.16f + 0.36f + seam + speck + (tile_noise(34, x, y, 40) - 0.5f) * 0.18f;
}

TerrainPatterns build_terrain_patterns() {
    TerrainPatterns out;
    out.maps[0] = fill_map(soil_texel);
    out.maps[1] = fill_map(sediment_texel);
    out.maps[2] = fill_map([](std::int32_t x, std::int32_t y) { return stones(STONE, x, y); });
    out.maps[3] = fill_map([](std::int32_t x, std::int32_t y) { return stones(SLATE, x, y); });
    out.maps[4] = fill_map([](std::int32_t x, std::int32_t y) { return stones(DEEP_ROCK, x, y); });
    out.cells.resize(PATTERN_TEXELS);
    for (std::size_t i = 0; i < PATTERN_TEXELS; ++i) {
        out.cells[i] = cellular_noise(71, f(static_cast<std::int32_t>(i % 256)), f(static_cast<std::int32_t>(i / 256)), 34, 34);
    }
    return out;
}

}  // namespace korvalde::art::terrain
