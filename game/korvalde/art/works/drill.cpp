// The drill cart: wooden bin, red riveted housing with gears, signal lamp and a conical
// steel bit with a spiral thread.
#include <algorithm>
#include <array>

#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/works/drill.hpp"
#include "game/korvalde/art/works/parts.hpp"
#include "sim/mine_sim/item.hpp"

namespace korvalde::art::works {
namespace {

using mine_sim::num::pow;

constexpr Rgb WINDOW_DARK = hex(0x1b1417);

void bit(Canvas& canvas, float p) {
    for (std::int32_t l = 0; l <= 37; ++l) {
        const float lf = static_cast<float>(l);
        // Half the cone's height at this column: 21 beside the plate and about 1.06 at l = 37, so
        // the tip is still three pixels tall. Ending before l = 38 keeps the base of the power
        // above zero.
        const float a = 21.0f * pow(1.0f - lf / 38.0f, 0.82f);
        const std::int32_t e = trunc_i(a);
        for (std::int32_t m = -e; m <= e; ++m) {
            const float mf = static_cast<float>(m);
            const float base = 0.6f - 0.28f * (mf / std::max(a, 1.0f));
            // Position across the slanted thread: below 0.22 is the groove, up to 0.4 its bright
            // edge, the rest plain cone. On the axis at p = 0, l = 0 gives 0 (groove), l = 2 gives
            // 0.34 (edge) and l = 3 gives 0.51 (plain). A full loop shifts it by three whole
            // periods, so it closes, and the bands travel toward the tip.
            const float t = frac_pos(0.05f * mf + 0.17f * lf - 3.0f * p);
            float v = base;
            if (t < 0.22f) {
                v = 0.12f;
            } else if (t < 0.4f) {
                v = base + 0.26f;
            }
            put_pixel(canvas, 73 + l, 34 + m, ramp_shade(RAMPS[7], v));
        }
    }
}

void plate(Canvas& canvas) {
    const Ramp& steel = RAMPS[7];
    fill_rect(canvas, 66, 13, 8, 42, steel[2]);
    for (std::int32_t y = 13; y <= 54; ++y) {
        put_pixel(canvas, 67, y, steel[4]);
        // Rivets land on rows 16, 23, 30, 37, 44 and 51.
        if (y % 7 == 2) fill_rect(canvas, 70, y, 2, 2, steel[5]);
    }
}

void housing(Canvas& canvas, std::int32_t top) {
    const Ramp& red = RAMPS[0];
    for (std::int32_t y = top; y <= 51; ++y) {
        for (std::int32_t x = 24; x <= 65; ++x) {
            if (y == 34 || x == 38 || x == 52) {
                put_pixel(canvas, x, y, red[0]);
                continue;
            }
            const float grain = 0.14f * (fbm2(701, static_cast<float>(x) / 6.0f, static_cast<float>(y) / 5.0f) - 0.5f);
            // The shade is measured from row 18 rather than from top, so a jolt moves only the
            // upper edge and its rim while the panel below stays still.
            put_pixel(canvas, x, y, ramp_shade(red, 0.62f - 0.011f * static_cast<float>(y - 18) + grain));
        }
    }
    fill_rect(canvas, 24, top, 42, 2, red[5]);
    for (const std::int32_t x : {27, 41, 55, 62}) {
        put_pixel(canvas, x, 23, RAMPS[7][5]);
        put_pixel(canvas, x, 47, RAMPS[7][5]);
    }
    fill_rect(canvas, 29, 26, 22, 22, WINDOW_DARK);
}

void bin(Canvas& canvas) {
    const Ramp& wood = RAMPS[6];
    for (std::int32_t m = 0; m <= 25; ++m) {
        // The left side leans in one pixel every four rows, from column 0 at the top to 6 at the
        // bottom; board joints are counted from it and lean along.
        const std::int32_t e = m / 4;
        const std::int32_t y = 22 + m;
        put_pixel(canvas, e, y, wood[1]);
        const std::uint32_t board = ramp_shade(wood, 0.62f - 0.012f * static_cast<float>(m));
        for (std::int32_t x = e + 1; x <= 23; ++x) put_pixel(canvas, x, y, (x - e) % 8 == 7 ? wood[1] : board);
    }
    fill_rect(canvas, 0, 21, 25, 3, RAMPS[7][3]);
    fill_rect(canvas, 0, 21, 25, 1, RAMPS[7][5]);
}

void wheels(Canvas& canvas) {
    const Ramp& steel = RAMPS[7];
    for (const std::int32_t cx : {16, 38, 60}) {
        const float c = static_cast<float>(cx);
        shaded_ellipse(canvas, c, 56.5f, 7.0f, 7.0f, steel, -0.04f);
        shaded_ellipse(canvas, c, 56.5f, 4.2f, 4.2f, steel, 0.18f);
        // The hub pixels are fixed, so the wheels look the same at every phase.
        put_pixel(canvas, cx - 1, 55, steel[2]);
        put_pixel(canvas, cx, 55, steel[2]);
        put_pixel(canvas, cx - 2, 56, steel[2]);
        put_pixel(canvas, cx - 1, 56, steel[1]);
        put_pixel(canvas, cx, 56, steel[0]);
        put_pixel(canvas, cx + 1, 56, steel[0]);
        put_pixel(canvas, cx - 1, 57, steel[0]);
        put_pixel(canvas, cx, 57, steel[0]);
    }
}

}  // namespace

void paint_drill(Canvas& canvas, std::uint32_t state, float phase) {
    const bool moving = state == 1;
    const float p = moving ? phase : 0.0f;
    // Twelve steps per loop alternate the housing's top between rows 19 and 18: p = 0.05 is step 0
    // and gives 19, p = 0.1 is step 1 and gives 18. At rest it is 18.
    const std::int32_t top = moving && trunc_i(12.0f * p) % 2 == 0 ? 19 : 18;

    // Painted from back to front: the plate covers the root of the bit, the gears need the dark
    // window already in place, and the wheels go over the axle plank.
    bit(canvas, p);
    plate(canvas);
    housing(canvas, top);
    // Over a loop this wheel turns three of its 12 teeth and the small one two of its 6 the other
    // way, so both end in a matching pose.
    gear_wheel(canvas, 40.0f, 36.0f, 12.0f, 12, (TAU * p) / 4.0f, item_ramp(mine_sim::Item::Gear));
    gear_wheel(canvas, 56.0f, 28.0f, 5.5f, 6, (-TAU * p) / 3.0f, RAMPS[7]);
    bin(canvas);
    fill_rect(canvas, 62, 10, 3, 9, RAMPS[7][2]);
    fill_rect(canvas, 60, 5, 9, 7, RAMPS[7][3]);
    fill_rect(canvas, 66, 6, 4, 5, (state & 1u) != 0 ? RAMPS[8][5] : RAMPS[8][2]);
    plank(canvas, 6, 50, 64, 5, 702, true);
    wheels(canvas);
}

}  // namespace korvalde::art::works
