#include "game/korvalde/art/terrain/painter.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/fail.hpp"
#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/ramps.hpp"
#include "game/korvalde/art/terrain/decorations.hpp"
#include "game/korvalde/art/terrain/strata.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::terrain {
namespace {

namespace num = mine_sim::num;

constexpr float FAR = 99.0f;
constexpr float CELL_PIXELS = 7.529412f;
constexpr std::uint32_t TURF_GREEN = 0x3b5b2eu;  // #2e5b3b
constexpr std::uint32_t TURF_LINE = 0x1d1724u;   // #24171d

float f(std::int32_t v) { return static_cast<float>(v); }
bool cave_open(const Tile& t) { return t.open && !t.sky; }
float rock(const Tile& t) { return t.open ? 0.0f : 1.0f; }
std::size_t rock_class(const Tile& t) { return std::min<std::size_t>(t.material, ROCK_CLASSES - 1); }

// Floor division by 32 of a world pixel, as a window index of the chunk (clamped later).
std::int32_t window_index(std::int32_t pixel, std::int32_t origin) {
    return num::wrap_add(num::wrap_sub(pixel >> 5, origin), 2);
}

// The strata warp moves a lookup by -35 .. +34 pixels, so the tiles it can reach from
// a pixel are offsets -2..1 (pixel 0..2 of the tile), -1..1 (3..29) or -1..2 (30..31).
constexpr std::int32_t REACH_LO[3] = {-2, -1, -1};
constexpr std::int32_t REACH_HI[3] = {1, 1, 2};
std::size_t reach_band(std::int32_t pixel) { return pixel < 3 ? 0 : (pixel < 30 ? 1 : 2); }

// Whether the horizontal and the vertical warp can change the class over a reach.
struct Reach {
    bool across = false;
    bool down = false;
};

// Per tile: neighbours and the flags every pixel reads.
struct TileSetup {
    const Tile* c;
    const Tile* u;
    const Tile* d;
    const Tile* l;
    const Tile* r;
    bool open_l, open_r, open_u, open_d;          // cave-open sides
    bool open_ul, open_ur, open_dl, open_dr;      // cave-open corners
    float g[3][3];
    bool smooth;
    // Which warp offsets can change the class, by the pixel's band of rows and of columns.
    Reach reach[3][3];
    // A nugget's centre lies within 1.9 cells (14.3 pixels) of the pixel and its jitter
    // within 13 more, so only the tile and its eight neighbours can lend it their ore.
    bool ore_near;
};

TileSetup setup_tile(const ChunkContext& ctx, std::int32_t tx, std::int32_t ty) {
    const std::int32_t cx = tx + 2;
    const std::int32_t cy = ty + 2;
    const Tile* n[3][3];
    for (std::int32_t j = 0; j < 3; ++j) {
        for (std::int32_t i = 0; i < 3; ++i) n[j][i] = &ctx.window(cx + i - 1, cy + j - 1);
    }
    TileSetup s{};
    s.c = n[1][1];
    s.u = n[0][1];
    s.d = n[2][1];
    s.l = n[1][0];
    s.r = n[1][2];
    s.open_l = cave_open(*s.l);
    s.open_r = cave_open(*s.r);
    s.open_u = cave_open(*s.u);
    s.open_d = cave_open(*s.d);
    s.open_ul = cave_open(*n[0][0]);
    s.open_ur = cave_open(*n[0][2]);
    s.open_dl = cave_open(*n[2][0]);
    s.open_dr = cave_open(*n[2][2]);
    s.smooth = true;
    s.ore_near = false;
    for (std::int32_t j = 0; j < 3; ++j) {
        for (std::int32_t i = 0; i < 3; ++i) {
            if (n[j][i]->ore != 0 && !n[j][i]->open) s.ore_near = true;
            s.g[j][i] = rock(*n[j][i]);
            if (n[j][i]->sky || n[j][i]->dug) s.smooth = false;
        }
    }
    for (std::size_t bj = 0; bj < 3; ++bj) {
        for (std::size_t bi = 0; bi < 3; ++bi) {
            // The horizontal warp matters when some row of the reach mixes classes, the
            // vertical one when some column does.
            bool rows_mixed = false;
            bool cols_mixed = false;
            for (std::int32_t j = REACH_LO[bj]; j <= REACH_HI[bj]; ++j) {
                for (std::int32_t i = REACH_LO[bi]; i <= REACH_HI[bi]; ++i) {
                    const std::size_t here = rock_class(ctx.window(cx + i, cy + j));
                    if (here != rock_class(ctx.window(cx + REACH_LO[bi], cy + j))) rows_mixed = true;
                    if (here != rock_class(ctx.window(cx + i, cy + REACH_LO[bj]))) cols_mixed = true;
                }
            }
            s.reach[bj][bi] = Reach{rows_mixed, cols_mixed};
        }
    }
    return s;
}

std::uint32_t cave_wall(std::uint32_t shade, float e) {
    const float fr = e * -0.24f + 0.62f;
    const auto channel = [shade](std::uint32_t shift, float factor) {
        const float v = static_cast<float>((shade >> shift) & 0xffu) * factor;
        return static_cast<std::uint32_t>(num::sat_u8(v)) << shift;
    };
    return channel(0, fr) | channel(8, fr) | channel(16, fr + 0.05f);
}

// One pixel of a tile: its place in the tile (i, j), its centre there (fx, fy) and its
// world pixel (world_x, world_y; x, y as floats).
struct Pixel {
    std::int32_t i, j;
    float fx, fy;
    std::int32_t world_x, world_y;
    float x, y;
};

// The ground line over a pixel's column: how far below it the pixel lies (negative above).
struct Ground {
    float depth;
    bool exists;  // false in chunks wholly below the ground
    bool dug;     // the ground tile of this column was dug out
};

// The texture grain at a pixel, sampled only when a step needs it.
class Grain {
public:
    Grain(std::uint32_t seed, float x, float y) : seed_(seed), x_(x), y_(y) {}
    float operator()() {
        if (!known_) {
            value_ = fbm2(seed_ ^ 7u, x_ / 6.5f, y_ / 6.5f);
            known_ = true;
        }
        return value_;
    }

private:
    std::uint32_t seed_;
    float x_, y_;
    float value_ = 0.0f;
    bool known_ = false;
};

// How a pixel stands to the tile's cave-open neighbours.
struct CaveEdge {
    float du, dd, dxm;  // distance to the open side above, below, and the nearer of left and right
    float dist;         // to the nearest opening, corners rounded
    float thick;        // the edge's thickness there
    bool far_rock;      // solid whatever the grain: no outline, no rim
};

// Paints the pixels of one tile, before its decoration. The noises are sampled only where
// they can change the pixel; the shortcuts give exactly the pixels of sampling them always.
class TilePainter {
public:
    TilePainter(const ChunkContext& ctx, const TerrainPatterns& patterns, std::int32_t tx, std::int32_t ty)
        : ctx_(ctx),
          patterns_(patterns),
          t_(setup_tile(ctx, tx, ty)),
          s_(static_cast<std::uint32_t>(ctx.seed)),
          tx_(tx),
          ty_(ty),
          ax_(num::wrap_add(ctx.x0, tx)),
          ay_(num::wrap_add(ctx.y0, ty)) {}

    void paint(Canvas& canvas) {
        for (std::int32_t j = 0; j < TILE_PIXELS; ++j) {
            const std::int32_t world_y = num::wrap_add(num::wrap_mul(TILE_PIXELS, ay_), j);
            for (std::int32_t i = 0; i < TILE_PIXELS; ++i) {
                const std::int32_t world_x = column_x(i);
                const Pixel p{i, j, f(i) + 0.5f, f(j) + 0.5f, world_x, world_y, f(world_x), f(world_y)};
                if (const auto colour = pixel_colour(p)) put_pixel(canvas, i, j, *colour);
            }
        }
    }

private:
    std::int32_t column_x(std::int32_t i) const { return num::wrap_add(num::wrap_mul(TILE_PIXELS, ax_), i); }

    // The pixel's colour, or nothing where it stays transparent.
    std::optional<std::uint32_t> pixel_colour(const Pixel& p) {
        const Ground ground = ground_at(p);
        if (ground.depth < 0.0f) return grass_blade(p, ground);
        // The ground line dips into a tile of air.
        if (t_.c->sky) return TURF_GREEN;
        Grain grain(s_, p.x, p.y);
        const std::size_t cls = stratum(p, ground, grain);
        const CaveEdge edge = cave_edge(p, grain);
        const float field = t_.smooth ? smooth_field(p, grain) : FAR;
        const bool open = t_.smooth ? field < 0.0f : (!edge.far_rock && (edge.thick > edge.dist || t_.c->open));
        if (open) return cave_wall_colour(p, cls, edge, field, grain);
        if (const auto turf = turf_colour(p, ground, grain)) return turf;
        return rock_colour(p, cls, edge, field);
    }

    Ground ground_at(const Pixel& p) const {
        const float line = ctx_.surface[static_cast<std::size_t>(TILE_PIXELS * tx_ + p.i)];
        Ground ground{p.y - line, line > NO_GROUND, false};
        if (ground.exists) {
            const std::int32_t gr = num::wrap_add(num::wrap_sub(floor_i(line / f(TILE_PIXELS)), ctx_.y0), 2);
            const Tile& st = ctx_.window(tx_ + 2, gr);
            ground.dug = st.open && st.dug;
        }
        return ground;
    }

    // Above the ground only grass blades, shorter than 11 pixels (hb, bn < 1).
    std::optional<std::uint32_t> grass_blade(const Pixel& p, const Ground& ground) {
        const float d = ground.depth;
        if (ground.dug || d <= -11.0f) return std::nullopt;
        const float hb = hash01(s_ ^ 3u, static_cast<std::uint32_t>(p.world_x));
        const float bn = blade_noise(p.i);
        const float blade = hb > 0.45f ? hb * bn * 11.0f : 0.0f;
        if (blade < -d) return std::nullopt;
        return ramp_shade(GRASS, (bn - 0.5f) * 0.3f + (hb * (d * -0.125f * 0.5f) + 0.42f));
    }

    // The rock class under the strata warp; only the offsets that can reach another class
    // are sampled.
    std::size_t stratum(const Pixel& p, const Ground& ground, Grain& grain) const {
        const float d = ground.depth;
        // grain < 1, so the earth layer ends above 42 pixels and always covers 22.
        const bool earth = d < 22.0f || (d < 42.0f && d < 20.0f * grain() + 22.0f);
        if (earth) return 0;
        const Reach reach = t_.reach[reach_band(p.j)][reach_band(p.i)];
        std::int32_t col = tx_ + 2;
        std::int32_t row = ty_ + 2;
        if (reach.across) {
            const float wnx = fbm2(s_ ^ 8u, p.x / 23.0f, p.y / 23.0f);
            col = window_index(num::wrap_add(p.world_x, num::sat_i32((wnx - 0.5f) * 70.0f)), ctx_.x0);
        }
        if (reach.down) {
            const float wny = fbm2(s_ ^ 9u, p.x / 23.0f, p.y / 23.0f);
            row = window_index(num::wrap_add(p.world_y, num::sat_i32((wny - 0.5f) * 70.0f)), ctx_.y0);
        }
        return rock_class(ctx_.window(col, row));
    }

    CaveEdge cave_edge(const Pixel& p, Grain& grain) const {
        const float fx = p.fx, fy = p.fy;
        const float side = f(TILE_PIXELS);
        const float dl = t_.open_l ? fx : FAR;
        const float dr = t_.open_r ? side - fx : FAR;
        CaveEdge e{};
        e.du = t_.open_u ? fy : FAR;
        e.dd = t_.open_d ? side - fy : FAR;
        e.dxm = std::min(dl, dr);
        const float dym = std::min(e.du, e.dd);
        float rc = 9.0f;
        if (e.du > 50.0f) rc = e.dxm + 8.0f > e.dd ? 15.0f : 9.0f;
        e.dist = std::min(e.dxm, dym);
        if (e.dxm < rc && dym < rc) e.dist = rc - num::hypot(rc - e.dxm, rc - dym);
        const auto nearer = [&e](float h) {
            if (h < e.dist) e.dist = h;
        };
        if (t_.open_ul) nearer(num::hypot(fx, fy));
        if (t_.open_ur) nearer(num::hypot(side - fx, fy));
        if (t_.open_dl) nearer(num::hypot(fx, side - fy));
        if (t_.open_dr) nearer(num::hypot(side - fx, side - fy));
        // The edge thickness stays below 8.5, so rock 20 pixels from every opening is
        // solid with q >= 10 (no outline, no rim) whatever the grain.
        e.far_rock = !t_.smooth && !t_.c->open && e.dist >= 20.0f;
        if (!t_.smooth && !e.far_rock) {
            if (e.du <= e.dxm && e.du <= e.dd) {
                e.thick = grain() * 1.6f;
            } else if (e.dxm > e.dd) {
                e.thick = grain() * 8.0f + 0.5f;
            } else {
                e.thick = grain() * 7.0f;
            }
        }
        return e;
    }

    // The smooth field over the tile centres. With rock at every sample point around the
    // pixel the field stays above 10: solid, no outline, no rim.
    float smooth_field(const Pixel& p, Grain& grain) const {
        const float gx = p.fx * 0.03125f + 0.5f;
        const float gy = p.fy * 0.03125f + 0.5f;
        const auto ci = static_cast<std::size_t>(floor_i(gx));
        const auto cj = static_cast<std::size_t>(floor_i(gy));
        const float ux = frac_floor(gx);
        const float uy = frac_floor(gy);
        const float top = lerp(t_.g[cj][ci], t_.g[cj][ci + 1], ux);
        const float bottom = lerp(t_.g[cj + 1][ci], t_.g[cj + 1][ci + 1], ux);
        const float val = lerp(top, bottom, uy);
        if (val == 1.0f) return FAR;
        const float fine = fbm2(s_ ^ 0xfu, p.x / 2.5f, p.y / 2.5f);
        return (val - 0.5f) * 34.0f + (grain() - 0.5f) * 9.0f + (fine - 0.5f) * 3.0f;
    }

    // The cave wall behind an open pixel, darker toward the rock around it.
    std::uint32_t cave_wall_colour(const Pixel& p, std::size_t cls, const CaveEdge& edge, float field,
                                   Grain& grain) const {
        const float fx = p.fx, fy = p.fy;
        const float shade = patterns_.map_at(cls, num::wrap_add(p.world_x, 57), num::wrap_add(p.world_y, 91)) * 0.62f;
        float e = 0.0f;
        if (t_.smooth) {
            e = std::max(field / 15.0f + 1.0f, 0.0f);
        } else if (t_.c->open) {
            if (!t_.u->open) e = std::max(e, std::max(1.0f - (fy + grain() * 8.0f + 0.5f) / 24.0f, 0.0f));
            if (!t_.l->open) e = std::max(e, std::max(1.0f - (fx + grain() * 7.0f) / 16.0f, 0.0f));
            if (!t_.r->open) e = std::max(e, std::max(1.0f - ((f(TILE_PIXELS) - fx) + grain() * 7.0f) / 16.0f, 0.0f));
            if (!t_.d->open) e = std::max(e, std::max(0.0f, 1.0f - (33.0f - fy) / 6.0f) * 0.5f);
        } else {
            const float span = (edge.dd < edge.du && edge.dd < edge.dxm) ? 24.0f : 16.0f;
            e = 1.0f - (edge.thick - edge.dist) / span;
        }
        const std::uint32_t c = dither_shade(STRATA_RAMPS[cls], shade - (e * 0.18f + 0.04f),
                                             static_cast<std::uint32_t>(p.i), static_cast<std::uint32_t>(p.j));
        return cave_wall(c, e);
    }

    // Solid rock under the ground line: the turf and the dark line below it.
    std::optional<std::uint32_t> turf_colour(const Pixel& p, const Ground& ground, Grain& grain) {
        if (ground.dug || !ground.exists) return std::nullopt;
        const float d = ground.depth;
        const float turf = turf_depth(p.i);
        if (d < turf) {
            return dither_shade(GRASS, (grain() - 0.5f) * 0.35f + (d / turf * -0.55f + 0.8f),
                                static_cast<std::uint32_t>(p.i), static_cast<std::uint32_t>(p.j));
        }
        if (d < turf + 2.0f) return TURF_LINE;
        return std::nullopt;
    }

    // Solid rock: the outline, the rim, the stratum's texture and the ore nuggets.
    std::uint32_t rock_colour(const Pixel& p, std::size_t cls, const CaveEdge& edge, float field) const {
        const Ramp& k = STRATA_RAMPS[cls];
        const auto i = static_cast<std::uint32_t>(p.i);
        const auto j = static_cast<std::uint32_t>(p.j);
        const float q = t_.smooth ? field : (edge.far_rock ? FAR : edge.dist - edge.thick);
        if (q < 1.4f) return k[0];
        float shade = patterns_.map_at(cls, p.world_x, p.world_y);
        if (q < 4.5f) {
            shade += (edge.du < edge.dxm && edge.du < edge.dd) ? 0.26f : 0.12f;
        } else if (q < 10.0f) {
            shade += 0.05f;
        }
        if (!t_.ore_near) return dither_shade(k, shade, i, j);

        // Ore nuggets: each cell takes the ore of the tile under its jittered centre.
        const CellSample& rec = patterns_.cell_at(p.world_x, p.world_y);
        const float ox = p.x - rec.dx * CELL_PIXELS;
        const float oy = p.y - rec.dy * CELL_PIXELS;
        const auto kx = static_cast<std::uint32_t>(num::sat_i32(ox) / 3);
        const auto ky = static_cast<std::uint32_t>(num::sat_i32(oy) / 3);
        const std::int32_t px = num::sat_i32(ox + (hash01(s_ ^ 0xdu, kx, ky) - 0.5f) * 26.0f);
        const std::int32_t py = num::sat_i32(oy + (hash01(s_ ^ 0xeu, kx, ky) - 0.5f) * 26.0f);
        const Tile& vein = ctx_.window(window_index(px, ctx_.x0), window_index(py, ctx_.y0));
        if (vein.ore != 0 && rec.edge > 0.14f && !vein.open) {
            const float threshold = vein.ore == mine_sim::world::ORE_COAL   ? 0.86f
                                    : vein.ore == mine_sim::world::ORE_GOLD ? 0.5f
                                                                            : 0.62f;
            if (rec.value < threshold) {
                const float glint = (rec.edge > 0.3f && rec.dy < -0.12f && rec.dx < -0.05f) ? 0.22f : 0.0f;
                return ramp_shade(ore_ramp(vein.ore),
                                  (rec.value - 0.3f) * 0.2f + (rec.dy * -0.75f + (0.5f - rec.dx * 0.5f) + glint));
            }
            shade -= 0.06f;
        }
        return dither_shade(k, shade, i, j);
    }

    // Values that depend only on the pixel column, computed once per column when needed.
    float blade_noise(std::int32_t i) {
        if ((blade_known_ >> i & 1u) == 0) {
            blade_noises_[static_cast<std::size_t>(i)] = fbm2(s_ ^ 4u, f(column_x(i)) / 19.0f, 0.0f);
            blade_known_ |= 1u << i;
        }
        return blade_noises_[static_cast<std::size_t>(i)];
    }
    float turf_depth(std::int32_t i) {
        if ((turf_known_ >> i & 1u) == 0) {
            const std::int32_t wx = column_x(i);
            turf_depths_[static_cast<std::size_t>(i)] = hash01(s_ ^ 0xcu, static_cast<std::uint32_t>(wx), 1) * 3.0f +
                                                        (fbm2(s_ ^ 0xbu, f(wx) / 5.0f, 1.0f) * 9.0f + 5.0f);
            turf_known_ |= 1u << i;
        }
        return turf_depths_[static_cast<std::size_t>(i)];
    }

    static constexpr const Ramp& GRASS = RAMPS[row::LEAF];

    const ChunkContext& ctx_;
    const TerrainPatterns& patterns_;
    const TileSetup t_;
    const std::uint32_t s_;
    const std::int32_t tx_, ty_;
    const std::int32_t ax_, ay_;  // the tile in the world
    std::array<float, TILE_PIXELS> blade_noises_{};
    std::array<float, TILE_PIXELS> turf_depths_{};
    std::uint32_t blade_known_ = 0;
    std::uint32_t turf_known_ = 0;
};

}  // namespace

void paint_tile(const ChunkContext& context, const TerrainPatterns& patterns, std::uint32_t tx, std::uint32_t ty,
                std::span<std::uint8_t> bytes) {
    constexpr auto tiles = static_cast<std::uint32_t>(CHUNK_TILES_ACROSS);
    if (tx >= tiles || ty >= tiles) engine::fail("korvalde::art::terrain: paint_tile outside the chunk");
    if (bytes.size() < CHUNK_BYTES)
        engine::fail("korvalde::art::terrain: paint_tile into a buffer smaller than a chunk");
    const auto itx = static_cast<std::int32_t>(tx);
    const auto ity = static_cast<std::int32_t>(ty);
    Canvas canvas(TILE_PIXELS, TILE_PIXELS);
    TilePainter(context, patterns, itx, ity).paint(canvas);
    const Tile& c = context.window(itx + 2, ity + 2);
    paint_decoration(context, canvas, c, num::wrap_add(context.x0, itx), num::wrap_add(context.y0, ity));
    constexpr auto side = static_cast<std::size_t>(TILE_PIXELS);
    for (std::size_t j = 0; j < side; ++j) {
        std::uint8_t* out = bytes.data() + TILE_BAND_BYTES * ty + CHUNK_ROW_BYTES * j + TILE_ROW_BYTES * tx;
        for (std::size_t i = 0; i < side; ++i) {
            const std::uint32_t word = canvas.pixels[j * side + i];
            for (std::uint32_t b = 0; b < PIXEL_BYTES; ++b) *out++ = static_cast<std::uint8_t>(word >> (8 * b));
        }
    }
}

std::vector<std::uint8_t> paint_chunk(const ChunkContext& context, const TerrainPatterns& patterns) {
    std::vector<std::uint8_t> bytes(CHUNK_BYTES, 0);
    constexpr auto tiles = static_cast<std::uint32_t>(CHUNK_TILES_ACROSS);
    for (std::uint32_t ty = 0; ty < tiles; ++ty) {
        for (std::uint32_t tx = 0; tx < tiles; ++tx) paint_tile(context, patterns, tx, ty, bytes);
    }
    return bytes;
}

}  // namespace korvalde::art::terrain
