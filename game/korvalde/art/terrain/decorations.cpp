/*
 * Draws what stands or hangs in one tile, in pixels counted from the tile's top left corner.
 * paint_decoration looks up the decoration chosen earlier in the context, paints it, adds pebbles
 * on dug floors and draws the marker's woodwork or lamp last, on top. Variation comes from hashes
 * of the seed and tile position, so repainting a tile gives the same picture.
 */
#include "game/korvalde/art/terrain/decorations.hpp"

#include <algorithm>
#include <array>

#include "game/korvalde/art/terrain/strata.hpp"
#include "game/korvalde/art/works/parts.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::terrain {
namespace {

namespace num = mine_sim::num;
using mine_sim::world::Marker;

constexpr Ramp TEAL_CAPS = ramp(0x0f3140, 0x15596a, 0x1f8f95, 0x43c4b5, 0x90ecd0, 0xe4fff0);
constexpr Ramp PALE_STEMS = ramp(0x274048, 0x3a5c60, 0x5a8380, 0x84aca0, 0xb0d0bf, 0xdcefe0);
// Bound by a call at start-up; ore_ramp reads only constexpr tables, so the order in which files
// are initialised does not matter.
const Ramp& AMETHYST = ore_ramp(mine_sim::world::ORE_AMETHYST);
const Ramp& WOOD = RAMPS[row::WOOD];
const Ramp& FIRE = RAMPS[row::FIRE];
const Ramp& LEAF = RAMPS[row::LEAF];

float f(std::int32_t v) { return static_cast<float>(v); }

// The tile's n-th random value.
struct TileRandom {
    std::uint64_t k;
    // The tile column times 31, so the values 0 to 30 of a tile are not reused by the next column.
    std::uint32_t a;
    std::uint32_t ay;
    float operator()(std::uint32_t n) const { return hash01(k, a + n, ay); }
};

// Three spikes from row 0, 6 to 26 long, with thickness growing with length. The value that shifts
// a spike is separate from the one that sets its length.
void stalactites(Canvas& c, const TileRandom& u, const Ramp& k) {
    for (std::uint32_t q = 0; q < 3; ++q) {
        const float length = 6.0f + 20.0f * u(5 + q);
        paint_strands(c, f(5 + 10 * static_cast<std::int32_t>(q)) + 4.0f * u(q), 0.0f, length, 1.0f,
                      length * 0.13f + 2.0f, k);
    }
}

// Starts at y = 32, the edge below the tile, so with direction -1 the first row painted is 31.
void stalagmites(Canvas& c, const TileRandom& u, const Ramp& k) {
    for (std::uint32_t q = 0; q < 2; ++q) {
        const float length = 5.0f + 14.0f * u(5 + q);
        paint_strands(c, f(8 + 14 * static_cast<std::int32_t>(q)) + 4.0f * u(q), 32.0f, length, -1.0f,
                      length * 0.16f + 2.5f, k);
    }
}

void mushrooms(Canvas& c, const TileRandom& u) {
    // The same value shifts a mushroom and tilts its stem: a larger one moves it right and leans
    // it right.
    for (std::uint32_t m = 0; m < 3; ++m) {
        const float um = u(m);
        const float cx = um * 4.0f + f(9 * static_cast<std::int32_t>(m) + 6);
        const float hgt = 5.0f + 11.0f * u(4 + m);
        shaded_limb(c, cx, 32.0f, cx + um - 0.5f, 32.0f - hgt, 2.0f, 1.6f, PALE_STEMS, 0.0f);
        const float r = hgt * 0.2f + 2.6f;
        const std::int32_t rows = num::sat_i32(r * 0.8f);
        const std::int32_t hw = num::sat_i32(r);
        const std::int32_t top = 30 - num::sat_i32(hgt);
        const std::int32_t col = num::sat_i32(cx);
        // The cap comes after the stem to cover its top. For hgt = 10, r is 4.6 and the cap has
        // four rows starting at row 20; the first is 3 pixels wide and the last 9. Light falls
        // from the upper left, so q lowers the shade and t raises it.
        for (std::int32_t kk = 0; kk <= rows; ++kk) {
            const float t = 1.0f - f(kk) / (r * 0.8f + 0.5f);
            for (std::int32_t dx = -hw; dx <= hw; ++dx) {
                const float q = f(dx) / r;
                if (q * q + t * t <= 1.15f) put_pixel(c, col + dx, top + kk, ramp_shade(TEAL_CAPS, q * -0.18f + 0.62f + t * 0.25f));
            }
        }
    }
}

void roots(Canvas& c, const TileRandom& u) {
    for (std::int32_t r = 0; r < 4; ++r) {
        const float u1 = u(static_cast<std::uint32_t>(r));
        const std::int32_t a0 = num::sat_i32(u1 * 5.0f);
        // Lengths run from 5 to 26 rows.
        const std::int32_t n = num::sat_i32(u(static_cast<std::uint32_t>(4 + r)) * 22.0f) + 5;
        const std::int32_t bx = a0 + 8 * r + 3;
        for (std::int32_t l = 0; l < n; ++l) {
            // Truncation leaves a sideways wobble of -1, 0 or 1.
            const std::int32_t wob = num::sat_i32(num::sin(f(l) / 5.0f + u1 * 6.0f) * 1.3f);
            const std::int32_t x = bx + wob;
            const float t = f(l) / f(n) * -0.18f + 0.5f;
            put_pixel(c, x, l, ramp_shade(LEAF, t));
            // Side hairs appear every fourth row; adding r staggers them between neighbouring
            // roots.
            if ((r + l) % 4 == 1) {
                put_pixel(c, x + 1, l, ramp_shade(LEAF, t + 0.16f));
                put_pixel(c, x - 1, l + 1, ramp_shade(LEAF, t - 0.1f));
            }
        }
    }
}

void crystals(Canvas& c, const TileRandom& u) {
    constexpr std::array<float, 4> BASES = {6.0f, 12.5f, 19.0f, 25.5f};
    for (std::uint32_t q = 0; q < 4; ++q) {
        const float bx = BASES[q];
        // The foot lies at 33, below the tile's last row, so the crystals seem to grow out of the
        // floor. Tips shift by up to 6 either way while the bases are 6.5 apart, so neighbours can
        // cross.
        shaded_limb(c, bx, 33.0f, bx + (u(q) - 0.5f) * 12.0f, 23.0f - 15.0f * u(4 + q), 5.0f, 1.6f, AMETHYST, 0.12f);
    }
}

void pebbles(Canvas& c, const TileRandom& u, const Ramp& k) {
    constexpr std::array<float, 4> BASES = {3.0f, 11.0f, 19.0f, 27.0f};
    for (std::uint32_t p = 0; p < 4; ++p) {
        // Each of the four places stays empty for values up to 0.45.
        if (!(u(20 + p) > 0.45f)) continue;
        const float rr = u(30 + p) * 1.6f + 1.2f;
        shaded_ellipse(c, u(p) * 4.0f + BASES[p], 32.5f - 0.5f * rr, rr + 0.8f, rr, k, 0.05f);
    }
}

void shaft(Canvas& c, std::uint32_t s, std::int32_t ax, std::int32_t ay) {
    // The ladder spans two tiles: column 0 draws the left rail at 22 to 24 and rungs from 25 to
    // its edge, and the other column draws rungs from 0 to 7 and the right rail at 8 to 10.
    const std::int32_t rx = ax == 0 ? 22 : 8;
    for (std::int32_t y = 0; y < 32; ++y) {
        const std::int32_t world_row = num::wrap_add(num::wrap_mul(32, ay), y);
        // The tone changes every three world rows. Counting in world rows keeps a run whole across
        // a tile edge: rows 30, 31 and 32 share one value although 32 starts the next tile.
        const float v = (hash01(s, static_cast<std::uint32_t>(rx + ax), static_cast<std::uint32_t>(world_row / 3)) - 0.5f) * 0.12f;
        put_pixel(c, rx, y, ramp_shade(WOOD, v + 0.62f));
        put_pixel(c, rx + 1, y, ramp_shade(WOOD, v + 0.48f));
        put_pixel(c, rx + 2, y, ramp_shade(WOOD, v + 0.2f));
    }
    const std::int32_t from = ax == 0 ? 25 : 0;
    // Rungs are 8 rows apart, and 27 + 8 is row 3 of the tile below, so the spacing continues down
    // the shaft.
    for (const std::int32_t y : {3, 11, 19, 27}) {
        fill_rect(c, from, y, 7 + (ax == 0 ? 0 : 1), 1, WOOD[4]);
        fill_rect(c, from, y + 1, 7 + (ax == 0 ? 0 : 1), 1, WOOD[2]);
        fill_rect(c, from, y + 2, 7 + (ax == 0 ? 0 : 1), 1, WOOD[0]);
    }
    // Every third tile row below row 0 gets a crossbeam, with a post at the outer side of the
    // shaft.
    if (ay > 0 && ay % 3 == 0) {
        works::plank(c, 0, 0, 32, 5, s, true);
        const std::int32_t post = ax == 0 ? 0 : 27;
        fill_rect(c, post, 5, 5, 27, WOOD[1]);
        fill_rect(c, post + 1, 5, 2, 27, WOOD[2]);
    }
}

void bridge(Canvas& c, std::uint32_t s, const TileRandom& u) {
    for (std::int32_t p = 0; p < 4; ++p) {
        // Each board has its own tone; its top edge is 0.24 lighter and its last column dark,
        // which separates it from the next.
        const float v = (u(static_cast<std::uint32_t>(p)) - 0.5f) * 0.18f + 0.46f;
        fill_rect(c, 8 * p, 1, 8, 5, ramp_shade(WOOD, v));
        fill_rect(c, 8 * p, 0, 8, 1, ramp_shade(WOOD, v + 0.24f));
        fill_rect(c, 8 * p + 7, 0, 1, 6, WOOD[0]);
        put_pixel(c, 8 * p + 2, 2, RAMPS[row::STEEL][4]);
    }
    fill_rect(c, 0, 6, 32, 1, WOOD[0]);
    works::plank(c, 0, 7, 32, 4, s, true);
    for (std::int32_t l = 0; l <= 20; ++l) {
        const std::int32_t y = 11 + l;
        // Division truncates towards zero, so the strut steps left once every three rows, from x =
        // 15 at row 11 to x = 9 at row 31.
        const std::int32_t o = l / -3;
        fill_rect(c, 15 + o, y, 3, 1, WOOD[2]);
        put_pixel(c, 15 + o, y, WOOD[3]);
    }
}

// The upper piece carries the beam and braces, the lower one the post and its foot. Both posts
// fill columns 12 to 19 with the same seed, so stacked tiles line up.
void timber_frame(Canvas& c, std::uint32_t s, bool upper) {
    if (upper) {
        works::plank(c, 0, 1, 32, 7, s, true);
        works::plank(c, 12, 8, 8, 24, s ^ 1u, false);
        for (std::int32_t i = 0; i <= 6; ++i) {
            fill_rect(c, 5 + i, 14 - i, 3, 1, WOOD[3]);
            fill_rect(c, 24 - i, 14 - i, 3, 1, WOOD[2]);
        }
    } else {
        works::plank(c, 12, 0, 8, 32, s ^ 1u, false);
        fill_rect(c, 10, 29, 12, 3, WOOD[1]);
    }
}

void lamp(Canvas& c) {
    const Ramp& steel = RAMPS[row::STEEL];
    for (std::int32_t y = 0; y <= 6; ++y) put_pixel(c, 16, y, y % 2 == 0 ? steel[3] : steel[2]);
    fill_rect(c, 12, 7, 9, 2, steel[3]);
    fill_rect(c, 13, 6, 7, 1, steel[4]);
    for (std::int32_t y = 9; y <= 15; ++y) {
        for (std::int32_t x = 13; x <= 19; ++x) {
            // Brightest at (16, 13) and darker with distance: the corner (13, 9) is 5 away, so its
            // brightness is 0.3, shade 1.
            put_pixel(c, x, y, ramp_shade(FIRE, 1.0f - 0.14f * num::hypot(f(x - 16), f(y - 13))));
        }
    }
    fill_rect(c, 12, 9, 1, 7, steel[1]);
    fill_rect(c, 20, 9, 1, 7, steel[1]);
    fill_rect(c, 12, 16, 9, 2, steel[2]);
}

}  // namespace

void paint_strands(Canvas& canvas, float x, float y, float length, float direction, float radius, const Ramp& ramp) {
    const std::int32_t n = num::sat_i32(length);
    // Also keeps a length of zero away from the division by length below.
    if (n < 1) return;
    const std::int32_t cx = num::sat_i32(x);
    const std::int32_t cy = num::sat_i32(y);
    const bool hanging = direction > 0.0f;
    for (std::int32_t i = 0; i < n; ++i) {
        // Since i stays below length, pow gets a positive base. With length 10 and radius 3.3 the
        // root is 7 pixels wide and the last row 1, because h falls to 0 there.
        const float r = num::pow(1.0f - f(i) / length, 0.8f) * radius;
        const std::int32_t h = num::sat_i32(std::max(r, 0.6f));
        // At least 1, so the shading across a thin tip does not become extreme.
        const float r1 = std::max(r, 1.0f);
        const std::int32_t row = hanging ? cy + i : cy - 1 - i;
        for (std::int32_t j = -h; j <= h; ++j) {
            float v = f(j) / r1 * -0.2f + 0.42f;
            if (i % 5 == 0) v -= 0.08f;
            put_pixel(canvas, cx + j, row, ramp_shade(ramp, v));
        }
    }
}

void paint_decoration(const ChunkContext& context, Canvas& canvas, const Tile& tile, std::int32_t ax, std::int32_t ay) {
    const auto s = static_cast<std::uint32_t>(context.seed);
    const TileRandom u{static_cast<std::uint64_t>(s ^ 0x77u), static_cast<std::uint32_t>(ax) * 31u,
                       static_cast<std::uint32_t>(ay)};
    // Materials beyond the table use its last ramp.
    const Ramp& k = STRATA_RAMPS[std::min<std::size_t>(tile.material, STRATA_RAMPS.size() - 1)];
    // The window starts two tiles before the chunk, so the chunk's first tile is column 2, row 2.
    // For tiles of the chunk, the rows above and below are therefore inside the window too.
    const std::int32_t col = num::wrap_sub(ax, context.x0) + 2;
    const std::int32_t row = num::wrap_sub(ay, context.y0) + 2;

    switch (context.decorations[static_cast<std::size_t>(std::clamp(row, 0, WINDOW - 1) * WINDOW +
                                                         std::clamp(col, 0, WINDOW - 1))]) {
        case Decoration::Bare: break;
        case Decoration::Stalactites: stalactites(canvas, u, k); break;
        case Decoration::Stalagmites: stalagmites(canvas, u, k); break;
        case Decoration::Mushrooms: mushrooms(canvas, u); break;
        case Decoration::Roots: roots(canvas, u); break;
        case Decoration::Crystals: crystals(canvas, u); break;
    }
    if (tile.dug && tile.marker != Marker::Shaft && !context.window(col, row + 1).open) pebbles(canvas, u, k);
    switch (tile.marker) {
        case Marker::None: break;
        case Marker::Shaft: shaft(canvas, s, ax, ay); break;
        case Marker::Gallery: bridge(canvas, s, u); break;
        // A post tile with solid rock above is the top of its frame and gets the beam.
        case Marker::Post: timber_frame(canvas, s, !context.window(col, row - 1).open); break;
        case Marker::Lamp: lamp(canvas); break;
    }
}

}  // namespace korvalde::art::terrain
