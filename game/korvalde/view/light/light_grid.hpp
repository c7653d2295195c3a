#pragma once
// The light of the tiles around the view: one cell per tile, filled from the tiles'
// own light, the miners' lanterns and every Lantern, then spread from cell to cell.
// Kept between frames by update_light_grid; its vectors are refilled, not reallocated.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/core/message.hpp"
#include "game/korvalde/save/messages.hpp"
#include "game/korvalde/view/light/lantern.hpp"
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace korvalde::view::light {

using Rgb = std::array<float, 3>;

// The light map's size in tiles; a wider or taller grid is cut at the right or bottom.
inline constexpr std::int32_t MAP_WIDTH = 208;
inline constexpr std::int32_t MAP_HEIGHT = 128;
// Tiles of grid beyond the view on every side.
inline constexpr std::int32_t GRID_MARGIN = 12;
// The grid is reused while the view stays this many pixels within where it was built.
inline constexpr float COVERED_MARGIN = 352.0f;
inline constexpr float REFRESH_SECONDS = 1.0f / 30.0f;

// The fraction of light a cell passes on to its neighbours.
inline constexpr float PASS_OPEN = 0.895f;
inline constexpr float PASS_SOLID = 0.66f;
inline constexpr float PASS_SKY = 0.74f;
// Added before encoding, so nothing is ever quite black.
inline constexpr Rgb LIGHT_FLOOR{0.011f, 0.013f, 0.022f};

struct LightGrid {
    std::vector<Rgb> cells;           // row-major, width x height
    std::vector<float> transmission;  // same indexing
    std::int32_t x0 = 0;              // the top-left cell's tile
    std::int32_t y0 = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint64_t world_seed = 0;     // of the terrain at the last refresh
    std::optional<engine::Rect> covered;  // the view at the last refresh, grown by COVERED_MARGIN
    float refresh_timer = 0.0f;       // seconds until the next periodic refresh
    // The new worlds seen so far: a new world rebuilds the grid at once, even one whose
    // seed is the old world's.
    engine::MessageCursor<save::WorldReplaced> replaced;

    std::size_t index(std::int32_t column, std::int32_t row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column);
    }
};

// The grid's tiles for a view (world units): the columns and rows the view touches plus
// the margin, cut to the map's size. Extreme views saturate instead of wrapping.
struct GridExtent {
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const GridExtent&) const = default;
};
GridExtent grid_extent(const engine::Rect& view);

// Sizes the grid to the extent and fills every cell's own light and transmission from
// the terrain: sky, amethyst, gallery lamps and the glow of caves. `ambient` is the outdoor
// light, `t` the real time in seconds (for the lamps' flicker and the moss).
void fill_tiles(LightGrid& grid, const GridExtent& extent, const mine_sim::world::Terrain& terrain, Rgb ambient,
                float t);

// Deposits a light at a point given in tiles: the four nearest cells take the colour
// weighted by flattened bilinear weights, by maximum. Points outside the grid do nothing.
void splat_light(LightGrid& grid, float px, float py, Rgb color);

// One light to deposit: a point in tiles and its colour.
struct Splat {
    float x = 0.0f;
    float y = 0.0f;
    Rgb color{};
    bool operator==(const Splat&) const = default;
};

// A miner's lantern: one light at the lantern and, unless the miner is on the ladder, a
// second one thrown ahead. `count` says how many of `splats` hold.
struct MinerLight {
    std::array<Splat, 2> splats{};
    std::size_t count = 0;
};
// The miner drawn at `a` (0..1) of the way from its previous to its current position;
// `t` is the real time in seconds.
MinerLight miner_light(const mine_sim::miner::Body& body, const mine_sim::miner::Previous& previous, float a,
                       float t);

// A Lantern standing at world point (x, y): its colour, by the night when night-only, with
// the same flicker as its halo.
Splat lantern_light(const Lantern& lantern, engine::Vec2 at, float night, float t);

// Lets the light flow to the neighbours, fading by each receiving cell's transmission
// (diagonals by its 1.41421th power): twice a forward and a backward raster pass.
void spread_light(LightGrid& grid);

// The byte a cell's channel is written as: 255 x sqrt of the light plus the floor, truncated.
std::uint8_t encode_light(float light, float floor);

}  // namespace korvalde::view::light
