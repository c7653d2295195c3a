// The Workshop: a half-timbered hall under a sawtooth roof with four meshing gears.
#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/works/parts.hpp"
#include "game/korvalde/art/works/pictures.hpp"
#include "sim/mine_sim/item.hpp"

namespace korvalde::art::works {
namespace {

constexpr Rgb OPENING_DARK = hex(0x1b1417);

// The upper storey's plaster.
constexpr Ramp PLASTER_RAMP = ramp(0x3b2f2c, 0x5d4c40, 0x85705a, 0xab9474, 0xcbb592, 0xe2d2b0);

// Fills the upper storey with noise. Rows 66 to 73 are darkened as a shadow under the beam, which
// paint_workshop lays afterwards from row 62.
void plaster(Canvas& canvas) {
    const Ramp& ramp = PLASTER_RAMP;
    for (std::int32_t y = 66; y <= 115; ++y) {
        for (std::int32_t x = 12; x <= 187; ++x) {
            float v = (fbm2(402, static_cast<float>(x) / 9.0f, static_cast<float>(y) / 7.0f) - 0.5f) * 0.34f + 0.56f;
            if (y < 74) v = v - 0.26f;
            put_pixel(canvas, x, y, dither_shade(ramp, v, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)));
        }
    }
}

// Each speed times its tooth count is 12 * drive (24 * 0.5, 12 * 1, 18 * 12/18, 8 * 1.5), so the
// teeth pass at one rate, and the sign flips between gears that touch. Changing a tooth count
// means changing its speed too. At phase 1 each gear has moved on by two teeth, so the loop
// closes.
void gears(Canvas& canvas, float drive, const Ramp& bronze) {
    gear_wheel(canvas, 47.0f, 112.0f, 25.0f, 24, 0.5f * drive, RAMPS[7]);
    gear_wheel(canvas, 78.0f, 93.0f, 12.5f, 12, 0.14f - drive, bronze);
    gear_wheel(canvas, 86.0f, 122.0f, 18.0f, 18, (12.0f * drive) / 18.0f + 0.1f, RAMPS[7]);
    gear_wheel(canvas, 33.0f, 80.0f, 8.5f, 8, drive * -1.5f, bronze);
}

void roof_tooth(Canvas& canvas, std::int32_t a) {
    const Ramp& slate = RAMPS[10];
    const std::int32_t left = 4 + 64 * a;
    for (std::int32_t t = 0; t <= 63; ++t) {
        const std::int32_t x = left + t;
        // The slope drops by e, from 0 to 25 rows, and the column shortens by the same amount, so
        // each column ends on row 61: 32 + e + 29 - e.
        const std::int32_t e = (26 * t) / 64;
        for (std::int32_t j = 0; j <= 29 - e; ++j) {
            const std::int32_t course = j / 6;
            const std::int32_t k = j % 6;
            std::int32_t index = 0;
            if (k != 5) {
                // Odd courses shift by four columns, half a slate. Dividing u by 8 gives all the
                // pixels of one slate the same hashed tone.
                const std::int32_t u = x + 4 * (course % 2);
                if (u % 8 != 0) {
                    const float tone = (hash01(409, static_cast<std::uint32_t>(u / 8), static_cast<std::uint32_t>(course)) - 0.5f) * 0.24f;
                    index = shade_index(0.6f - 0.05f * static_cast<float>(k) + tone);
                }
            }
            put_pixel(canvas, x, 32 + e + j, slate[index]);
        }
        put_pixel(canvas, x, 31 + e, slate[5]);
    }
    plank(canvas, left, 30, 4, 32, 410u + static_cast<std::uint32_t>(a), false);
    for (std::int32_t y = 35; y <= 57; ++y) {
        // Rows divisible by 6, namely 36, 42, 48 and 54, become the bars between the panes. The
        // glass lies within the post, so the post has to be painted first.
        const std::uint32_t glass = y % 6 == 0 ? RAMPS[8][1] : RAMPS[8][4];
        put_pixel(canvas, left + 1, y, glass);
        put_pixel(canvas, left + 2, y, glass);
    }
}

}  // namespace

// Paints from back to front on the caller's canvas. Only bit 0 of state turns the gears; otherwise
// they stand at their starting angles.
void paint_workshop(Canvas& canvas, std::uint32_t state, float phase) {
    const Ramp& bronze = item_ramp(mine_sim::Item::Gear);
    const float drive = (state & 1u) != 0 ? (TAU * phase) / 6.0f : 0.0f;

    masonry(canvas, 10, 116, 180, 32, 401, 0.04f);
    plaster(canvas);
    for (const std::int32_t x : {10, 104, 182}) plank(canvas, x, 62, 7, 86, 403u + static_cast<std::uint32_t>(x), false);
    plank(canvas, 10, 112, 180, 6, 404, true);
    plank(canvas, 10, 62, 180, 6, 405, true);
    shaded_limb(canvas, 112.0f, 112.0f, 128.0f, 68.0f, 4.0f, 4.0f, RAMPS[6], 0.0f);
    shaded_limb(canvas, 182.0f, 112.0f, 166.0f, 68.0f, 4.0f, 4.0f, RAMPS[6], -0.06f);
    // The dark opening cuts through plaster, masonry and beams, so it follows them and comes
    // before the gears that stand in it. The two planks after the gears frame it above and below.
    fill_rect(canvas, 19, 70, 83, 74, OPENING_DARK);
    gears(canvas, drive, bronze);
    plank(canvas, 17, 68, 87, 3, 406, true);
    plank(canvas, 17, 142, 87, 4, 407, true);
    lit_window(canvas, 136, 80, 22, 20);
    fill_rect(canvas, 130, 118, 30, 30, RAMPS[6][0]);
    // The door is narrower than the dark patch behind it, which leaves two dark columns on each
    // side and one row on top.
    plank_wall(canvas, 132, 119, 26, 29, 408, -0.05f);
    for (const std::int32_t y : {124, 125, 140, 141}) fill_rect(canvas, 132, y, 26, 1, RAMPS[7][2]);
    for (std::int32_t a = 0; a < 3; ++a) roof_tooth(canvas, a);
    plank(canvas, 2, 60, 196, 4, 413, true);
    hanging_lantern(canvas, 119, 69);
    plank(canvas, 162, 72, 16, 3, 414, true);
    // This gear hangs from the bracket above as a sign; its angle is fixed, so it does not turn.
    gear_wheel(canvas, 172.0f, 84.0f, 7.0f, 8, 0.2f, bronze);
    masonry(canvas, 4, 148, 192, 4, 415, 0.06f);
}

}  // namespace korvalde::art::works
