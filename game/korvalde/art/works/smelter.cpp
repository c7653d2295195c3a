// The Smelter: a tapering stone furnace with its fire, bellows, tapping channel and a
// lean-to shed.
#include <algorithm>
#include <array>

#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/works/brick_value.hpp"
#include "game/korvalde/art/works/parts.hpp"
#include "game/korvalde/art/works/pictures.hpp"
#include "sim/mine_sim/item.hpp"

namespace korvalde::art::works {
namespace {

using mine_sim::num::cos;
using mine_sim::num::pow;
using mine_sim::num::sin;
using mine_sim::num::sqrt;

constexpr Rgb MOUTH_DARK = hex(0x140d0f);

// Builds the stack row by row around column 70. The half-width a grows from about 17 at the top to
// about 51 at the base, and the exponent 1.6 makes the flare gather towards the bottom.
void furnace(Canvas& canvas) {
    for (std::int32_t y = 6; y <= 179; ++y) {
        const float a = 17.0f + 34.0f * pow(static_cast<float>(y) / 180.0f, 1.6f);
        for (std::int32_t x = trunc_i(70.0f - a); x <= trunc_i(70.0f + a); ++x) {
            const float u = static_cast<float>(x - 70) / a;
            // This amount is taken off the brick value: 0.02 in the middle and 0.30 at the right
            // edge, but -0.02 at the left edge, so the right side is the darker one.
            const float light = 0.16f * u + 0.02f + 0.12f * (u * u * u * u);
            put_pixel(canvas, x, y, ramp_shade(RAMPS[9], brick_value(202, x, y) - light));
        }
    }
}

// The bands widen with the furnace, all centred on column 70. Rivets come one per eight columns,
// so a width of 40 gets five.
void iron_bands(Canvas& canvas) {
    constexpr std::array<std::array<std::int32_t, 3>, 3> bands = {{{50, 4, 40}, {47, 46, 46}, {38, 98, 64}}};
    for (const auto& [x0, y0, w] : bands) {
        fill_rect(canvas, x0, y0, w, 5, RAMPS[7][2]);
        fill_rect(canvas, x0, y0, w, 1, RAMPS[7][4]);
        for (std::int32_t j = 0; j < w / 8; ++j) fill_rect(canvas, x0 + 3 + 8 * j, y0 + 2, 2, 2, RAMPS[7][4]);
    }
}

// A pixel pulled 55 % of the way toward the soot colour; a transparent one counts as black.
std::uint32_t toward_soot(std::uint32_t word) {
    constexpr Rgb SOOT = hex(0x0e0c12);
    return lerp_rgb(is_empty(word) ? 0u : word, SOOT, 0.55f);
}

// Streaks of uneven length run down from row 9, with n taken from noise. It darkens the pixels
// already there, so it has to run after furnace and iron_bands; before them it would be painted
// over.
void soot(Canvas& canvas) {
    for (std::int32_t x = 50; x <= 90; ++x) {
        const std::int32_t n = trunc_i(34.0f * fbm2(203, static_cast<float>(x) / 3.0f, 0.0f));
        for (std::int32_t y = 9; y <= 8 + n; ++y) put_pixel(canvas, x, y, toward_soot(get_pixel(canvas, x, y)));
    }
}

void mouth(Canvas& canvas) {
    for (std::int32_t x = 50; x <= 90; ++x) {
        const float d = static_cast<float>(x - 50 - 20) / 20.0f;
        // The crown is half an ellipse: row 130 at x = 70 and row 148 at x = 50 and 90. The max
        // keeps a rounding error from giving sqrt a negative number.
        const float crown = 148.0f - 18.0f * sqrt(std::max(0.0f, 1.0f - d * d));
        for (std::int32_t y = 130; y <= 179; ++y) {
            if (static_cast<float>(y) > crown) put_pixel(canvas, x, y, MOUTH_DARK);
        }
    }
}

// The fire is drawn on its own small canvas and copied through an arch test, so the flames keep to
// the rounded opening. In the middle column everything below row 1 is copied, at the left edge
// only what lies below row 14.
void fire(Canvas& canvas, std::uint32_t state, float phase) {
    Canvas flames(34, 42);
    firebox(flames, 0, 0, 34, 42, state, phase);
    for (std::int32_t i = 0; i < 34; ++i) {
        const float q = static_cast<float>(i - 17) / 17.0f;
        const float arch = 14.0f - 13.0f * sqrt(std::max(0.0f, 1.0f - q * q));
        for (std::int32_t j = 0; j < 42; ++j) {
            if (static_cast<float>(j) > arch) put_pixel(canvas, 53 + i, 136 + j, get_pixel(flames, i, j));
        }
    }
}

void arch_stones(Canvas& canvas) {
    for (std::int32_t k = 0; k <= 8; ++k) {
        // Nine stones step round a half ellipse, from (49, 149) over the top at (70, 130) to (91,
        // 149).
        const float angle = (static_cast<float>(k) * PI) / 8.0f;
        shaded_ellipse(canvas, 70.0f - 21.0f * cos(angle), 149.0f - 19.0f * sin(angle), 3.6f, 3.6f, RAMPS[11], 0.12f);
    }
}

void channel(Canvas& canvas, bool working, float phase) {
    for (std::int32_t x = 88; x <= 135; ++x) {
        // The channel drops one row every eight columns, five rows in all.
        const std::int32_t s = (x - 88) / 8;
        const std::uint32_t metal =
            working ? ramp_shade(RAMPS[8], 0.62f + 0.3f * sin(TAU * (static_cast<float>(x) / 24.0f - 2.0f * phase)))
                    : RAMPS[7][1];
        put_pixel(canvas, x, 161 + s, RAMPS[9][3]);
        fill_rect(canvas, x, 162 + s, 1, 3, metal);
        fill_rect(canvas, x, 165 + s, 1, 3, RAMPS[9][2]);
    }
}

void casting_bed(Canvas& canvas, bool working, float phase) {
    plank(canvas, 126, 170, 30, 10, 204, true);
    const std::uint32_t metal =
        working ? ramp_shade(RAMPS[8], 0.62f + 0.3f * sin(TAU * (0.2f - 2.0f * phase))) : RAMPS[7][1];
    fill_rect(canvas, 130, 167, 22, 4, metal);
}

void bellows(Canvas& canvas, std::int32_t lift) {
    const std::int32_t top = 150 + lift;
    for (std::int32_t y = top; y <= 171; ++y) {
        // The rows between top and 171 number 22 - lift and always hold four folds, so the leather
        // squeezes as the lid sinks. With lift 2 a fold is five rows, three light and two dark.
        // The lift has to stay below 22, or the divisor reaches zero.
        const float t = static_cast<float>(y - top) / static_cast<float>(22 - lift) * 4.0f;
        const std::uint32_t leather = frac_trunc(t) < 0.5f ? RAMPS[0][3] : RAMPS[0][1];
        fill_rect(canvas, 2, y, 22, 1, leather);
    }
    plank(canvas, 0, top - 4, 27, 4, 205, true);
    plank(canvas, 0, 172, 27, 5, 206, true);
}

void ore_heap(Canvas& canvas) {
    const Ramp& iron = item_ramp(mine_sim::Item::Iron);
    for (std::uint32_t i = 0; i < 12; ++i) {
        shaded_ellipse(canvas, 100.0f + 18.0f * hash01(209, i, 0), 178.0f - 6.0f * hash01(209, i, 1), 3.4f, 3.0f, iron,
                       (hash01(209, i, 2) - 0.5f) * 0.3f);
    }
}

}  // namespace

void paint_smelter(Canvas& canvas, std::uint32_t state, float phase) {
    const bool working = state != 0;
    // The sine moves the lid between 0 and 8 rows once per loop; at rest it stays at 2.
    const std::int32_t lift = working ? trunc_i(4.0f * sin(TAU * phase) + 4.0f) : 2;

    plank_wall(canvas, 108, 112, 52, 68, 201, 0.22f);
    furnace(canvas);
    iron_bands(canvas);
    soot(canvas);
    mouth(canvas);
    // The fire goes over the dark mouth, and the arch stones follow so that they cover the edge
    // where both meet the brick.
    fire(canvas, state, phase);
    arch_stones(canvas);
    channel(canvas, working, phase);
    casting_bed(canvas, working, phase);
    bellows(canvas, lift);
    // The nozzle begins at column 24, right where the leather ends, and lies over the furnace
    // wall.
    fill_rect(canvas, 24, 166, 10, 4, RAMPS[7][3]);
    roof_shingles(canvas, 94, 18, 104, 150, 98, 166, RAMPS[10], 207);
    plank(canvas, 152, 114, 7, 66, 208, false);
    hanging_lantern(canvas, 137, 115);
    ore_heap(canvas);
    masonry(canvas, 0, 180, 168, 4, 210, 0.06f);
}

}  // namespace korvalde::art::works
