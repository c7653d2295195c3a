/*
 * Fills the brightness maps for the five rock classes and the cell samples the painter uses for
 * ore nuggets. Smoothed lattice noise bends the coordinates and adds grain, cellular noise splits
 * the plane into cells, and the stone, soil and sediment formulas turn both into a shade. Every
 * pattern is 256 texels across and wraps its lattice and cell indices, so opposite edges meet
 * without a seam. The single-texel functions and the map builder share the same formulas, so their
 * seeds, periods and cell counts must stay equal for both to give the same values.
 */
#include "game/korvalde/art/terrain/patterns.hpp"

#include <cmath>

#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/ramps.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::terrain {
namespace {

namespace num = mine_sim::num;

float f(std::int32_t v) { return static_cast<float>(v); }
std::uint32_t u(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// The soil pattern looks up its own cells with this same seed 21 and 14 by 14 grid, so the cells
// it picks line up with the stones drawn here. Change both together.
constexpr StoneParams PEBBLE{21, 10.0f, 14, 14, 0.1f};
constexpr StoneParams STONE{41, 16.0f, 7, 10, 0.075f};
constexpr StoneParams SLATE{51, 9.0f, 4, 22, 0.085f};
constexpr StoneParams DEEP_ROCK{61, 12.0f, 14, 5, 0.085f};

// The noises below are written once over a lattice lookup: the public functions hash on
// demand, the map builder reads tables of the same hashes made once per seed.
struct HashedLattice {
    std::uint32_t seed;
    float operator()(std::uint32_t i, std::uint32_t j) const { return hash01(seed, i, j); }
};

struct TabledLattice {
    std::int32_t period;
    std::vector<float> values;
    TabledLattice(std::uint32_t seed, std::int32_t p) : period(p), values(static_cast<std::size_t>(p * p)) {
        for (std::int32_t j = 0; j < p; ++j) {
            for (std::int32_t i = 0; i < p; ++i) values[static_cast<std::size_t>(j * p + i)] = hash01(seed, u(i), u(j));
        }
    }
    // Unchecked: i and j must already be wrapped to 0..period - 1, and the period handed to
    // tile_noise_on must not exceed the table's.
    float operator()(std::uint32_t i, std::uint32_t j) const {
        return values[static_cast<std::size_t>(j) * static_cast<std::size_t>(period) + i];
    }
};

// Value noise with period lattice cells over 256 texels, blended between the four surrounding
// lattice points. With period 16 a cell is 16 texels: x = 250 gives uu = 15.625, so it blends
// column 15 with column 16, which wraps to 0. That wrap is what makes the right edge run on into
// the left one.
template <typename Lattice>
float tile_noise_on(const Lattice& lattice, std::int32_t x, std::int32_t y, std::int32_t period) {
    const float cell = 256.0f / f(period);
    const float uu = f(x) / cell;
    const float vv = f(y) / cell;
    const std::int32_t ix = num::sat_i32(uu);
    const std::int32_t iy = num::sat_i32(vv);
    const float sx = num::smoothstep(uu - f(ix));
    const float sy = num::smoothstep(vv - f(iy));
    const std::uint32_t x0 = u(num::floor_mod(ix, period));
    const std::uint32_t x1 = u(num::floor_mod(num::wrap_add(ix, 1), period));
    const std::uint32_t y0 = u(num::floor_mod(iy, period));
    const std::uint32_t y1 = u(num::floor_mod(num::wrap_add(iy, 1), period));
    const float a = lattice(x0, y0);
    const float b = lattice(x1, y0);
    const float c = lattice(x0, y1);
    const float d = lattice(x1, y1);
    return lerp(lerp(a, b, sx), lerp(c, d, sx), sy);
}

struct Feature {
    float jitter_x;
    float jitter_y;
    float value;
};

// Three separate lookups, so a point that is rejected early costs only the hashes it needed. The
// offsets + 1 and + 2 must match those in TabledFeatures.
struct HashedFeatures {
    std::uint32_t seed;
    float jitter_x(std::uint32_t i, std::uint32_t j) const { return hash01(seed, i, j); }
    float jitter_y(std::uint32_t i, std::uint32_t j) const { return hash01(seed + 1u, i, j); }
    float value(std::uint32_t i, std::uint32_t j) const { return hash01(seed + 2u, i, j); }
};

struct TabledFeatures {
    std::int32_t cells_x;
    std::vector<Feature> features;
    TabledFeatures(std::uint32_t seed, std::int32_t cx, std::int32_t cy)
        : cells_x(cx), features(static_cast<std::size_t>(cx * cy)) {
        for (std::int32_t j = 0; j < cy; ++j) {
            for (std::int32_t i = 0; i < cx; ++i) {
                features[static_cast<std::size_t>(j * cx + i)] =
                    Feature{hash01(seed, u(i), u(j)), hash01(seed + 1u, u(i), u(j)), hash01(seed + 2u, u(i), u(j))};
            }
        }
    }
    const Feature& at(std::uint32_t i, std::uint32_t j) const {
        return features[static_cast<std::size_t>(j) * static_cast<std::size_t>(cells_x) + i];
    }
    float jitter_x(std::uint32_t i, std::uint32_t j) const { return at(i, j).jitter_x; }
    float jitter_y(std::uint32_t i, std::uint32_t j) const { return at(i, j).jitter_y; }
    float value(std::uint32_t i, std::uint32_t j) const { return at(i, j).value; }
};

// Finds the nearest (F1) and second nearest (F2) feature point, measured in cells. Each cell holds
// one point, kept 0.1 to 0.9 of the way across it. The result's dx and dy run from the nearest
// point to the sample, negative to the left and above, and edge is F2 - F1, which falls to 0 on
// the border between two cells.
template <typename Features>
CellSample cellular_on(const Features& features, float x, float y, std::int32_t cells_x, std::int32_t cells_y) {
    const float uu = (x * 0.00390625f) * f(cells_x);
    const float vv = (y * 0.00390625f) * f(cells_y);
    const std::int32_t bx = floor_i(uu);
    const std::int32_t by = floor_i(vv);
    // Larger than any distance within the 3 x 3 cells searched, so the first point always replaces
    // it.
    float f1 = 9.0f;
    float f2 = 9.0f;
    CellSample out;
    for (std::int32_t j = by - 1; j <= by + 1; ++j) {
        const std::uint32_t wj = u(num::floor_mod(j, cells_y));
        for (std::int32_t i = bx - 1; i <= bx + 1; ++i) {
            // Only the hash index wraps; the position below keeps the unwrapped i. With 14 cells,
            // x = 250 lies at 13.67, and its right neighbour takes the jitter of column 0 but
            // stands at 14.1 to 14.9, so distances stay right across the seam.
            const std::uint32_t wi = u(num::floor_mod(i, cells_x));
            // A point whose exact distance is clearly beyond F2 can become neither F1 nor F2,
            // so it is skipped before the costly rounded distance; the result is unchanged.
            const double reach = static_cast<double>(f2) * 1.000001;
            const double reach2 = reach * reach;
            const float ox = uu - (f(i) + 0.1f + 0.8f * features.jitter_x(wi, wj));
            const double ox2 = static_cast<double>(ox) * static_cast<double>(ox);
            // The horizontal distance alone can rule a point out, which saves looking up its
            // vertical jitter.
            if (ox2 > reach2) continue;
            const float oy = vv - (f(j) + 0.1f + 0.8f * features.jitter_y(wi, wj));
            if (ox2 + static_cast<double>(oy) * static_cast<double>(oy) > reach2) continue;
            const float d = num::hypot(ox, oy);
            if (d < f1) {
                // The old nearest becomes the second nearest, so this must come before f1 is
                // overwritten.
                f2 = f1;
                f1 = d;
                out.dx = ox;
                out.dy = oy;
                out.value = features.value(wi, wj);
            } else if (d < f2) {
                f2 = d;
            }
        }
    }
    out.edge = f2 - f1;
    return out;
}

// Everything one stone pattern reads, hashed once.
struct StoneTables {
    // The periods 16, 16 and 64 below must match those stones_on passes to tile_noise_on.
    StoneParams params;
    TabledLattice warp_x;
    TabledLattice warp_y;
    TabledLattice grain;
    TabledFeatures features;
    explicit StoneTables(const StoneParams& p)
        : params(p), warp_x(p.seed + 9u, 16), warp_y(p.seed + 10u, 16), grain(p.seed + 11u, 64),
          features(p.seed, p.cells_x, p.cells_y) {}
};

template <typename WarpX, typename WarpY, typename Grain, typename Features>
float stones_on(const StoneParams& p, const WarpX& warp_x, const WarpY& warp_y, const Grain& grain_lattice,
                const Features& features, std::int32_t x, std::int32_t y) {
    // Shifts the lookup by up to half of warp either way, 8 texels for STONE, so the joints are
    // not straight. The remainder brings it back into the 256 texel square.
    const float wx = rem_pos((tile_noise_on(warp_x, x, y, 16) - 0.5f) * p.warp + f(x), 256.0f);
    const float wy = rem_pos((tile_noise_on(warp_y, x, y, 16) - 0.5f) * p.warp + f(y), 256.0f);
    const CellSample c = cellular_on(features, wx, wy, p.cells_x, p.cells_y);
    // The second term hashes the raw texel without wrapping, so the pattern repeats only if x and
    // y are kept in 0..255, as fill_map does.
    const float grain =
        (tile_noise_on(grain_lattice, x, y, 64) - 0.5f) * 0.16f + (hash01(p.seed + 12u, u(x), u(y)) - 0.5f) * 0.06f;
    if (p.mortar > c.edge) return grain * 0.5f + 0.16f;
    const float rim = (c.edge < 2.1f * p.mortar && c.dy < 0.0f) ? 0.1f : 0.0f;
    // Lit from the upper left. With value 0.5 and no rim or grain, dx = -0.2 and dy = -0.3 give
    // 0.42 + 0.142 = 0.562, while the opposite point gives 0.278.
    return 0.42f + (c.value - 0.5f) * 0.18f - (0.2f * c.dx + 0.34f * c.dy) + rim + grain;
}

float stones_tabled(const StoneTables& t, std::int32_t x, std::int32_t y) {
    return stones_on(t.params, t.warp_x, t.warp_y, t.grain, t.features, x, y);
}

template <typename Texel>
std::vector<float> fill_map(Texel texel) {
    std::vector<float> map(PATTERN_TEXELS);
    for (std::size_t i = 0; i < PATTERN_TEXELS; ++i) {
        map[i] = texel(static_cast<std::int32_t>(i % 256), static_cast<std::int32_t>(i / 256));
    }
    return map;
}

template <typename SoilCells, typename Pebble, typename Coarse, typename Fine>
float soil_on(const SoilCells& cells, const Pebble& pebble, const Coarse& coarse, const Fine& fine, std::int32_t x,
              std::int32_t y) {
    const CellSample c = cellular_on(cells, f(x), f(y), 14, 14);
    // Only cells with a high value hold a pebble, and the edge test keeps it clear of the cell's
    // border, leaving earth around it.
    if (c.value > 0.8f && c.edge > 0.28f) return pebble(x, y) + 0.16f;
    return (tile_noise_on(coarse, x, y, 18) - 0.5f) * 0.24f + 0.36f + (tile_noise_on(fine, x, y, 64) - 0.5f) * 0.22f;
}

template <typename Warp, typename Grain>
float sediment_on(const Warp& warp, const Grain& grain, std::int32_t x, std::int32_t y) {
    // Bends the layers by up to 13 texels up or down. Layers are 8 texels high, so 32 of them fill
    // the 256 and the last meets the first.
    const float yy = rem_pos((tile_noise_on(warp, x, y, 5) - 0.5f) * 26.0f + f(y), 256.0f);
    const std::int32_t band = num::sat_i32(yy * 0.125f);
    const float shade = hash01(0x20, 0, u(band));
    // Darkens the top of each layer: yy = 16.5 is 0.5 into band 2 and gets the seam, yy = 20 is 4
    // into it and does not.
    const float seam = rem_pos(yy, 8.0f) < 1.2f ? -0.1f : 0.0f;
    // Halving the coordinates makes each speck a 2 x 2 block.
    const float speck = hash01(0x21, u(x / 2), u(y / 2)) > 0.975f ? 0.16f : 0.0f;
    return shade * 0.16f + 0.36f + seam + speck + (tile_noise_on(grain, x, y, 40) - 0.5f) * 0.18f;
}

}  // namespace

float tile_noise(std::uint32_t seed, std::int32_t x, std::int32_t y, std::int32_t period) {
    return tile_noise_on(HashedLattice{seed}, x, y, period);
}

CellSample cellular_noise(std::uint32_t seed, float x, float y, std::int32_t cells_x, std::int32_t cells_y) {
    return cellular_on(HashedFeatures{seed}, x, y, cells_x, cells_y);
}

float stones(const StoneParams& p, std::int32_t x, std::int32_t y) {
    return stones_on(p, HashedLattice{p.seed + 9u}, HashedLattice{p.seed + 10u}, HashedLattice{p.seed + 11u},
                     HashedFeatures{p.seed}, x, y);
}

float soil_texel(std::int32_t x, std::int32_t y) {
    return soil_on(HashedFeatures{21}, [](std::int32_t px, std::int32_t py) { return stones(PEBBLE, px, py); },
                   HashedLattice{22}, HashedLattice{23}, x, y);
}

float sediment_texel(std::int32_t x, std::int32_t y) { return sediment_on(HashedLattice{31}, HashedLattice{34}, x, y); }

// A map's index is its rock class: 0 is soil, which the painter uses for the earth layer, 1 is
// sediment and 2 to 4 are the stones. The inner scopes free each map's tables before the next are
// built.
TerrainPatterns build_terrain_patterns() {
    TerrainPatterns out;
    {
        const TabledFeatures cells(21, 14, 14);
        const StoneTables pebble(PEBBLE);
        const TabledLattice coarse(22, 18);
        const TabledLattice fine(23, 64);
        const auto pebble_at = [&pebble](std::int32_t x, std::int32_t y) { return stones_tabled(pebble, x, y); };
        out.maps[0] = fill_map(
            [&](std::int32_t x, std::int32_t y) { return soil_on(cells, pebble_at, coarse, fine, x, y); });
    }
    {
        const TabledLattice warp(31, 5);
        const TabledLattice grain(34, 40);
        out.maps[1] = fill_map([&](std::int32_t x, std::int32_t y) { return sediment_on(warp, grain, x, y); });
    }
    const StoneParams rock[3] = {STONE, SLATE, DEEP_ROCK};
    for (std::size_t k = 0; k < 3; ++k) {
        const StoneTables tables(rock[k]);
        out.maps[k + 2] = fill_map([&tables](std::int32_t x, std::int32_t y) { return stones_tabled(tables, x, y); });
    }
    // 34 cells over 256 texels are 7.529 texels each, the painter's CELL_PIXELS, by which it turns
    // dx and dy back into pixels. Change the two together.
    const TabledFeatures ore_cells(71, 34, 34);
    out.cells.resize(PATTERN_TEXELS);
    for (std::size_t i = 0; i < PATTERN_TEXELS; ++i) {
        out.cells[i] = cellular_on(ore_cells, f(static_cast<std::int32_t>(i % 256)),
                                   f(static_cast<std::int32_t>(i / 256)), 34, 34);
    }
    return out;
}

}  // namespace korvalde::art::terrain
