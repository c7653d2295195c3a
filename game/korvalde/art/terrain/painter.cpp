#include "game/korvalde/art/terrain/painter.hpp"

#include <algorithm>
#include <array>
#include <cstring>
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

void paint_pixels(const ChunkContext& ctx, const TerrainPatterns& patterns, std::int32_t tx, std::int32_t ty,
                  Canvas& canvas) {
    const TileSetup t = setup_tile(ctx, tx, ty);
    const auto s = static_cast<std::uint32_t>(ctx.seed);
    const std::int32_t ax = num::wrap_add(ctx.x0, tx);
    const std::int32_t ay = num::wrap_add(ctx.y0, ty);
    const Ramp& grass = RAMPS[row::LEAF];

    // Values that depend only on the pixel column, computed once per column when needed.
    std::array<float, TILE_PIXELS> blade_noises{};
    std::array<float, TILE_PIXELS> turf_depths{};
    std::uint32_t blade_known = 0;
    std::uint32_t turf_known = 0;
    const auto column_x = [ax](std::int32_t i) { return num::wrap_add(num::wrap_mul(TILE_PIXELS, ax), i); };
    const auto blade_noise = [&](std::int32_t i) {
        if ((blade_known >> i & 1u) == 0) {
            blade_noises[static_cast<std::size_t>(i)] = fbm2(s ^ 4u, f(column_x(i)) / 19.0f, 0.0f);
            blade_known |= 1u << i;
        }
        return blade_noises[static_cast<std::size_t>(i)];
    };
    const auto turf_depth = [&](std::int32_t i) {
        if ((turf_known >> i & 1u) == 0) {
            const std::int32_t wx = column_x(i);
            turf_depths[static_cast<std::size_t>(i)] = hash01(s ^ 0xcu, static_cast<std::uint32_t>(wx), 1) * 3.0f +
                                                       (fbm2(s ^ 0xbu, f(wx) / 5.0f, 1.0f) * 9.0f + 5.0f);
            turf_known |= 1u << i;
        }
        return turf_depths[static_cast<std::size_t>(i)];
    };

    for (std::int32_t j = 0; j < TILE_PIXELS; ++j) {
        const float fy = f(j) + 0.5f;
        const std::int32_t world_y = num::wrap_add(num::wrap_mul(TILE_PIXELS, ay), j);
        const float y = f(world_y);
        for (std::int32_t i = 0; i < TILE_PIXELS; ++i) {
            const float fx = f(i) + 0.5f;
            const std::int32_t world_x = column_x(i);
            const float x = f(world_x);
            const auto put = [&](std::uint32_t colour) { put_pixel(canvas, i, j, colour); };

            // Step 1: the ground line over this column.
            const float ground = ctx.surface[static_cast<std::size_t>(TILE_PIXELS * tx + i)];
            const float d = y - ground;
            const bool has_ground = ground > NO_GROUND;
            bool ground_dug = false;
            if (has_ground) {
                const std::int32_t gr = num::wrap_add(num::wrap_sub(floor_i(ground / f(TILE_PIXELS)), ctx.y0), 2);
                const Tile& st = ctx.window(tx + 2, gr);
                ground_dug = st.open && st.dug;
            }

            // Step 2: above the ground, only grass blades.
            if (d < 0.0f) {
                // Blades are shorter than 11 pixels (hb, bn < 1).
                if (ground_dug || d <= -11.0f) continue;
                const float hb = hash01(s ^ 3u, static_cast<std::uint32_t>(world_x));
                const float bn = blade_noise(i);
                const float blade = hb > 0.45f ? hb * bn * 11.0f : 0.0f;
                if (blade >= -d) put(ramp_shade(grass, (bn - 0.5f) * 0.3f + (hb * (d * -0.125f * 0.5f) + 0.42f)));
                continue;
            }

            // Step 3: the ground line dips into a tile of air.
            if (t.c->sky) {
                put(TURF_GREEN);
                continue;
            }

            // Step 4: texture and strata. The noises are sampled only where they can change
            // the pixel; the shortcuts below give exactly the pixels of sampling them always.
            float grain_value = 0.0f;
            bool grain_known = false;
            const auto grain = [&]() {
                if (!grain_known) {
                    grain_value = fbm2(s ^ 7u, x / 6.5f, y / 6.5f);
                    grain_known = true;
                }
                return grain_value;
            };
            std::size_t cls = 0;
            // grain < 1, so the earth layer ends above 42 pixels and always covers 22.
            const bool earth = d < 22.0f || (d < 42.0f && d < 20.0f * grain() + 22.0f);
            if (!earth) {
                // Only the warp offsets that can reach another class are sampled.
                const Reach reach = t.reach[reach_band(j)][reach_band(i)];
                std::int32_t col = tx + 2;
                std::int32_t row = ty + 2;
                if (reach.across) {
                    const float wnx = fbm2(s ^ 8u, x / 23.0f, y / 23.0f);
                    col = window_index(num::wrap_add(world_x, num::sat_i32((wnx - 0.5f) * 70.0f)), ctx.x0);
                }
                if (reach.down) {
                    const float wny = fbm2(s ^ 9u, x / 23.0f, y / 23.0f);
                    row = window_index(num::wrap_add(world_y, num::sat_i32((wny - 0.5f) * 70.0f)), ctx.y0);
                }
                cls = rock_class(ctx.window(col, row));
            }
            const Ramp& k = STRATA_RAMPS[cls];

            // Step 5: distance to the nearest cave-open neighbour.
            const float dl = t.open_l ? fx : FAR;
            const float dr = t.open_r ? 32.0f - fx : FAR;
            const float du = t.open_u ? fy : FAR;
            const float dd = t.open_d ? 32.0f - fy : FAR;
            const float dxm = std::min(dl, dr);
            const float dym = std::min(du, dd);
            float rc = 9.0f;
            if (du > 50.0f) rc = dxm + 8.0f > dd ? 15.0f : 9.0f;
            float dist = std::min(dxm, dym);
            if (dxm < rc && dym < rc) dist = rc - num::hypot(rc - dxm, rc - dym);
            const auto nearer = [&dist](float h) {
                if (h < dist) dist = h;
            };
            if (t.open_ul) nearer(num::hypot(fx, fy));
            if (t.open_ur) nearer(num::hypot(32.0f - fx, fy));
            if (t.open_dl) nearer(num::hypot(fx, 32.0f - fy));
            if (t.open_dr) nearer(num::hypot(32.0f - fx, 32.0f - fy));
            // The edge thickness stays below 8.5, so rock 20 pixels from every opening is
            // solid with q >= 10 (no outline, no rim) whatever the grain.
            const bool far_rock = !t.smooth && !t.c->open && dist >= 20.0f;
            float thick = 0.0f;
            if (!t.smooth && !far_rock) {
                if (du <= dxm && du <= dd) {
                    thick = grain() * 1.6f;
                } else if (dxm > dd) {
                    thick = grain() * 8.0f + 0.5f;
                } else {
                    thick = grain() * 7.0f;
                }
            }

            // Step 6: the smooth field over the tile centres. With rock at every sample
            // point around the pixel the field stays above 10: solid, no outline, no rim.
            float field = FAR;
            if (t.smooth) {
                const float gx = fx * 0.03125f + 0.5f;
                const float gy = fy * 0.03125f + 0.5f;
                const auto ci = static_cast<std::size_t>(floor_i(gx));
                const auto cj = static_cast<std::size_t>(floor_i(gy));
                const float ux = frac_floor(gx);
                const float uy = frac_floor(gy);
                const float top = lerp(t.g[cj][ci], t.g[cj][ci + 1], ux);
                const float bottom = lerp(t.g[cj + 1][ci], t.g[cj + 1][ci + 1], ux);
                const float val = lerp(top, bottom, uy);
                if (val != 1.0f) {
                    const float fine = fbm2(s ^ 0xfu, x / 2.5f, y / 2.5f);
                    field = (val - 0.5f) * 34.0f + (grain() - 0.5f) * 9.0f + (fine - 0.5f) * 3.0f;
                }
            }

            // Step 7.
            const bool open = t.smooth ? field < 0.0f : (!far_rock && (thick > dist || t.c->open));

            // Step 8: the cave wall behind an open pixel.
            if (open) {
                const float p = patterns.map_at(cls, num::wrap_add(world_x, 57), num::wrap_add(world_y, 91)) * 0.62f;
                float e = 0.0f;
                if (t.smooth) {
                    e = std::max(field / 15.0f + 1.0f, 0.0f);
                } else if (t.c->open) {
                    if (!t.u->open) e = std::max(e, std::max(1.0f - (fy + grain() * 8.0f + 0.5f) / 24.0f, 0.0f));
                    if (!t.l->open) e = std::max(e, std::max(1.0f - (fx + grain() * 7.0f) / 16.0f, 0.0f));
                    if (!t.r->open) e = std::max(e, std::max(1.0f - ((32.0f - fx) + grain() * 7.0f) / 16.0f, 0.0f));
                    if (!t.d->open) e = std::max(e, std::max(0.0f, 1.0f - (33.0f - fy) / 6.0f) * 0.5f);
                } else {
                    const float span = (dd < du && dd < dxm) ? 24.0f : 16.0f;
                    e = 1.0f - (thick - dist) / span;
                }
                const std::uint32_t c = dither_shade(k, p - (e * 0.18f + 0.04f), static_cast<std::uint32_t>(i),
                                                     static_cast<std::uint32_t>(j));
                put(cave_wall(c, e));
                continue;
            }

            // Step 9: solid rock. First the turf under the ground line.
            if (!ground_dug && has_ground) {
                const float turf = turf_depth(i);
                if (d < turf) {
                    put(dither_shade(grass, (grain() - 0.5f) * 0.35f + (d / turf * -0.55f + 0.8f),
                                     static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j)));
                    continue;
                }
                if (d < turf + 2.0f) {
                    put(TURF_LINE);
                    continue;
                }
            }
            const float q = t.smooth ? field : (far_rock ? FAR : dist - thick);
            if (q < 1.4f) {
                put(k[0]);
                continue;
            }
            float p = patterns.map_at(cls, world_x, world_y);
            if (q < 4.5f) {
                p += (du < dxm && du < dd) ? 0.26f : 0.12f;
            } else if (q < 10.0f) {
                p += 0.05f;
            }

            // Ore nuggets: each cell takes the ore of the tile under its jittered centre.
            if (!t.ore_near) {
                put(dither_shade(k, p, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j)));
                continue;
            }
            const CellSample& rec = patterns.cell_at(world_x, world_y);
            const float ox = x - rec.dx * CELL_PIXELS;
            const float oy = y - rec.dy * CELL_PIXELS;
            const auto kx = static_cast<std::uint32_t>(num::sat_i32(ox) / 3);
            const auto ky = static_cast<std::uint32_t>(num::sat_i32(oy) / 3);
            const std::int32_t px = num::sat_i32(ox + (hash01(s ^ 0xdu, kx, ky) - 0.5f) * 26.0f);
            const std::int32_t py = num::sat_i32(oy + (hash01(s ^ 0xeu, kx, ky) - 0.5f) * 26.0f);
            const Tile& vein = ctx.window(window_index(px, ctx.x0), window_index(py, ctx.y0));
            if (vein.ore != 0 && rec.edge > 0.14f && !vein.open) {
                const float threshold = vein.ore == mine_sim::world::ORE_COAL   ? 0.86f
                                        : vein.ore == mine_sim::world::ORE_GOLD ? 0.5f
                                                                                 : 0.62f;
                if (rec.value < threshold) {
                    const float glint = (rec.edge > 0.3f && rec.dy < -0.12f && rec.dx < -0.05f) ? 0.22f : 0.0f;
                    put(ramp_shade(ore_ramp(vein.ore),
                                   (rec.value - 0.3f) * 0.2f + (rec.dy * -0.75f + (0.5f - rec.dx * 0.5f) + glint)));
                    continue;
                }
                p -= 0.06f;
            }
            put(dither_shade(k, p, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j)));
        }
    }
}

}  // namespace

void paint_tile(const ChunkContext& context, const TerrainPatterns& patterns, std::uint32_t tx, std::uint32_t ty,
                std::span<std::uint8_t> bytes) {
    constexpr auto TILES = static_cast<std::uint32_t>(CHUNK_TILES_ACROSS);
    if (tx >= TILES || ty >= TILES) engine::fail("korvalde::art::terrain: paint_tile outside the chunk");
    if (bytes.size() < CHUNK_BYTES) engine::fail("korvalde::art::terrain: paint_tile into a buffer smaller than a chunk");
    const auto itx = static_cast<std::int32_t>(tx);
    const auto ity = static_cast<std::int32_t>(ty);
    Canvas canvas(TILE_PIXELS, TILE_PIXELS);
    paint_pixels(context, patterns, itx, ity, canvas);
    const Tile& c = context.window(itx + 2, ity + 2);
    paint_decoration(context, canvas, c, num::wrap_add(context.x0, itx), num::wrap_add(context.y0, ity));
    constexpr auto SIDE = static_cast<std::size_t>(TILE_PIXELS);
    for (std::size_t j = 0; j < SIDE; ++j) {
        std::uint8_t* out = bytes.data() + TILE_BAND_BYTES * ty + CHUNK_ROW_BYTES * j + TILE_ROW_BYTES * tx;
        for (std::size_t i = 0; i < SIDE; ++i) {
            const std::uint32_t word = canvas.pixels[j * SIDE + i];
            for (std::uint32_t b = 0; b < PIXEL_BYTES; ++b) *out++ = static_cast<std::uint8_t>(word >> (8 * b));
        }
    }
}

std::vector<std::uint8_t> paint_chunk(const ChunkContext& context, const TerrainPatterns& patterns) {
    std::vector<std::uint8_t> bytes(CHUNK_BYTES, 0);
    constexpr auto TILES = static_cast<std::uint32_t>(CHUNK_TILES_ACROSS);
    for (std::uint32_t ty = 0; ty < TILES; ++ty) {
        for (std::uint32_t tx = 0; tx < TILES; ++tx) paint_tile(context, patterns, tx, ty, bytes);
    }
    return bytes;
}

}  // namespace korvalde::art::terrain
