/*
 * Computes tile lighting in steps that must run in order. grid_extent picks the tiles, and
 * fill_tiles resets the grid to what the tiles themselves emit. splat_light then deposits the
 * lights made by miner_light and lantern_light, and spread_light carries everything outwards.
 * Splats made before the fill are wiped, and splats made after the spread stay confined to their
 * four cells. Lights combine by maximum per channel, never by sum, and encode_light turns a
 * finished channel into a byte.
 */
#include "game/korvalde/view/light/light_grid.hpp"

#include <algorithm>
#include <cmath>

#include "game/korvalde/art/terrain/context.hpp"
#include "game/korvalde/view/light/flicker.hpp"
#include "game/korvalde/view/view_tiles.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::view::light {
namespace {

namespace num = mine_sim::num;
using mine_sim::world::Marker;
using mine_sim::world::Tile;
using art::terrain::Decoration;

constexpr Rgb AMETHYST{0.05f, 0.015f, 0.09f};
constexpr Rgb LAMP{1.5f, 0.92f, 0.42f};
constexpr Rgb CRYSTAL{0.26f, 0.1f, 0.42f};
constexpr Rgb MOSS{0.06f, 0.46f, 0.44f};
constexpr Rgb DARK{0.0f, 0.0f, 0.0f};
constexpr Rgb MINER_LANTERN{1.22f, 1.02f, 0.72f};
// A diagonal step covers about 1.414 tiles, so it fades by that power: 0.855 in open tiles,
// against 0.801 for two straight steps.
constexpr float DIAGONAL_EXPONENT = 1.41421f;
constexpr float SPLAT_EXPONENT = 0.35f;

Rgb scaled(const Rgb& c, float k) { return {c[0] * k, c[1] * k, c[2] * k}; }

// The first tile and the count of a pair of bounds grown by the margin, cut to `limit`.
std::pair<std::int32_t, std::int32_t> span(std::int64_t a, std::int64_t b, std::int32_t limit) {
    // Worked in 64 bits and then clamped, so the margin cannot wrap a bound near the 32-bit limit.
    // Bounds 0 and 39 give -12 and 51, a count of 64.
    const std::int32_t lo = num::clamp_i32(std::min(a, b) - GRID_MARGIN);
    const std::int32_t hi = num::clamp_i32(std::max(a, b) + GRID_MARGIN);
    // Widened first, because the distance between two 32-bit bounds may not fit in 32 bits.
    const std::int64_t count = std::int64_t{hi} - lo + 1;
    return {lo, static_cast<std::int32_t>(std::min<std::int64_t>(count, limit))};
}

struct Source {
    Rgb light;
    float pass;
};

// The order of the tests matters: sky wins over everything, a lamp shines even on a dug tile, and
// only open tiles that were not dug are asked for their decoration.
Source tile_source(const art::terrain::TileQuery& query, const Tile& tile, std::int32_t x, std::int32_t y,
                   const Rgb& ambient, float t) {
    if (tile.sky) return {ambient, PASS_SKY};
    if (!tile.open) return {tile.ore == mine_sim::world::ORE_AMETHYST ? AMETHYST : DARK, PASS_SOLID};
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    // The phase comes from the tile, so neighbouring lamps do not pulse together: tile (3, 2) gets
    // 23.
    if (tile.marker == Marker::Lamp) return {scaled(LAMP, flicker(7.0f * fx + fy, t)), PASS_OPEN};
    if (tile.dug) return {DARK, PASS_OPEN};
    // Natural caves glow where their painted decoration does.
    switch (art::terrain::decoration_kind(query, x, y, tile)) {
        case Decoration::Crystals: return {CRYSTAL, PASS_OPEN};
        case Decoration::Mushrooms: return {scaled(MOSS, 0.85f + 0.15f * num::sin(3.0f * fx + fy + 0.9f * t)), PASS_OPEN};
        default: return {DARK, PASS_OPEN};
    }
}

// Taking the maximum lets the same light arrive by many paths and in repeated passes without
// building up. A cell at 0.2 beside one at 0.5 becomes 0.4475 with a pass of 0.895.
void take(Rgb& cell, const Rgb& from, float pass) {
    for (std::size_t c = 0; c < 3; ++c) cell[c] = std::max(cell[c], from[c] * pass);
}

}  // namespace

GridExtent grid_extent(const engine::Rect& view) {
    const auto [x0, width] = span(tile_of(view.min.x), tile_of(view.max.x), MAP_WIDTH);
    // World y grows upwards and tile rows grow downwards, so the view's top edge, negated, gives
    // the first row.
    const auto [y0, height] = span(tile_of(-view.max.y), tile_of(-view.min.y), MAP_HEIGHT);
    return {x0, y0, width, height};
}

void fill_tiles(LightGrid& grid, const GridExtent& extent, const mine_sim::world::Terrain& terrain, Rgb ambient,
                float t) {
    grid.x0 = extent.x0;
    grid.y0 = extent.y0;
    grid.width = extent.width;
    grid.height = extent.height;
    grid.cells.clear();
    grid.transmission.clear();
    const art::terrain::TileQuery query = art::terrain::terrain_query(terrain);
    for (std::int32_t j = 0; j < extent.height; ++j) {
        // The extent never reaches past the 32-bit range.
        const std::int32_t y = extent.y0 + j;
        for (std::int32_t i = 0; i < extent.width; ++i) {
            const std::int32_t x = extent.x0 + i;
            const Source s = tile_source(query, mine_sim::world::tile_at(terrain, x, y), x, y, ambient, t);
            // Pushed row by row from the left, the order that index() relies on.
            grid.cells.push_back(s.light);
            grid.transmission.push_back(s.pass);
        }
    }
}

void splat_light(LightGrid& grid, float px, float py, Rgb color) {
    // Cell centres lie at half tiles.
    const float a = px - 0.5f - static_cast<float>(grid.x0);
    const float b = py - 0.5f - static_cast<float>(grid.y0);
    // Saturated before use as an index, so a far-off point lands outside the grid and is skipped
    // below. The 64-bit type leaves room for the + 1.
    const std::int64_t i = num::sat_i32(std::floor(a));
    const std::int64_t j = num::sat_i32(std::floor(b));
    for (std::int64_t row = j; row <= j + 1; ++row) {
        if (row < 0 || row >= grid.height) continue;
        const float wy = 1.0f - std::fabs(b - static_cast<float>(row));
        for (std::int64_t column = i; column <= i + 1; ++column) {
            if (column < 0 || column >= grid.width) continue;
            // Weights fall linearly from 1 at a cell's centre to 0 one tile away. A point on the
            // corner of four cells weighs 0.25 in each, which the exponent lifts to about 0.62.
            const float wx = 1.0f - std::fabs(a - static_cast<float>(column));
            // Flattened, so a lantern lights all four cells strongly.
            const float w = num::pow(std::max(wx * wy, 0.0f), SPLAT_EXPONENT);
            take(grid.cells[grid.index(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row))], color, w);
        }
    }
}

MinerLight miner_light(const mine_sim::miner::Body& body, const mine_sim::miner::Previous& previous, float a,
                       float t) {
    const float lx = previous.x + (body.x - previous.x) * a;
    const float ly = previous.y + (body.y - previous.y) * a;
    // The phase uses the current x, not the interpolated one, and time runs at 0.4 speed, so this
    // flame breathes more slowly than a standing lantern's.
    const float f = flicker(body.x, 0.4f * t);
    MinerLight light;
    // Tile y grows downwards, so subtracting the lift and the offset raises the light.
    light.splats[light.count++] = {lx, ly - body.lift - 1.15f, scaled(MINER_LANTERN, f)};
    // The light the lantern throws ahead; on the ladder it hangs alone.
    if (!body.climbing)
        light.splats[light.count++] = {lx + 1.3f * body.facing, ly - body.lift - 1.0f, scaled(MINER_LANTERN, 0.95f * f)};
    return light;
}

Splat lantern_light(const Lantern& lantern, engine::Vec2 at, float night, float t) {
    const float k = lantern.night_only ? night : 1.0f;
    // Converts world pixels to tiles and flips y. With night at 0, a night-only lantern becomes
    // black, which changes nothing under the maximum.
    return {at.x / TILE, -at.y / TILE, scaled({lantern.color.x, lantern.color.y, lantern.color.z}, k * flicker(at.x, t))};
}

// Works in place, so light taken by one cell is handed on within the same pass and can cross the
// whole grid. Each pass reads only neighbours it has already visited.
void spread_light(LightGrid& grid) {
    const std::int32_t w = grid.width;
    const std::int32_t h = grid.height;
    // Only a few transmissions occur: keep the last diagonal instead of a pow per cell.
    float last_pass = -1.0f;
    float last_diagonal = 0.0f;
    const auto diagonal = [&](float pass) {
        // Exact comparison is enough, since the transmissions are copies of a few constants. The
        // initial -1 matches none of them, so the first call computes its power.
        if (pass != last_pass) {
            last_pass = pass;
            last_diagonal = num::pow(pass, DIAGONAL_EXPONENT);
        }
        return last_diagonal;
    };
    // The second round carries light along paths that turn back against the direction of an
    // earlier pass, such as around a wall.
    for (int repeat = 0; repeat < 2; ++repeat) {
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) {
                const std::size_t i = grid.index(x, y);
                const float t = grid.transmission[i];
                const float d = diagonal(t);
                Rgb& cell = grid.cells[i];
                // Without the column check, the first cell of a row would read the last cell of
                // the row above.
                if (x > 0) take(cell, grid.cells[i - 1], t);
                if (y > 0) {
                    const std::size_t up = i - static_cast<std::size_t>(w);
                    take(cell, grid.cells[up], t);
                    if (x > 0) take(cell, grid.cells[up - 1], d);
                    if (x + 1 < w) take(cell, grid.cells[up + 1], d);
                }
            }
        }
        // Runs from the bottom right, so the cells to the right and below are already updated when
        // they are read.
        for (std::int32_t y = h - 1; y >= 0; --y) {
            for (std::int32_t x = w - 1; x >= 0; --x) {
                const std::size_t i = grid.index(x, y);
                const float t = grid.transmission[i];
                const float d = diagonal(t);
                Rgb& cell = grid.cells[i];
                if (x + 1 < w) take(cell, grid.cells[i + 1], t);
                if (y + 1 < h) {
                    const std::size_t down = i + static_cast<std::size_t>(w);
                    take(cell, grid.cells[down], t);
                    if (x + 1 < w) take(cell, grid.cells[down + 1], d);
                    if (x > 0) take(cell, grid.cells[down - 1], d);
                }
            }
        }
    }
}

// The square root spends more byte steps on dark values, and the light program squares them back.
// Light 0.25 with floor 0.011 gives 130, and any sum of 1 or more gives 255.
std::uint8_t encode_light(float light, float floor) {
    return num::sat_u8(255.0f * num::sqrt(std::min(light + floor, 1.0f)));
}

}  // namespace korvalde::view::light
