// The Lab: a two-storey house with glassware behind its window, an observatory dome and a
// brass telescope on the roof.
#include <algorithm>

#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/works/parts.hpp"
#include "game/korvalde/art/works/pictures.hpp"
#include "sim/mine_sim/item.hpp"

namespace korvalde::art::works {
namespace {

using mine_sim::num::cos;
using mine_sim::num::hypot;
using mine_sim::num::sin;
using mine_sim::num::sqrt;

constexpr Rgb WINDOW_GLASS = hex(0x12242b);
constexpr Rgb VESSEL = hex(0x2a4a52);
constexpr Rgb BUBBLE = hex(0xc4ffe2);

// The flask's glass.
constexpr Ramp GLASS_RAMP = ramp(0x1d4a4c, 0x2a6a66, 0x3b8a80, 0x58b09c, 0x8fdcc4, 0xd8fff0);

// Takes inclusive ends in the order x0, x1, y0, y1, unlike fill_rect, which takes a corner and a
// size.
void rect(Canvas& canvas, std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1, std::uint32_t colour) {
    fill_rect(canvas, x0, y0, x1 - x0 + 1, y1 - y0 + 1, colour);
}

// Repaints exactly the glass area that paint_lab has just filled. The colour runs from (47, 111,
// 102) at (67, 146) to (18, 36, 43) where d reaches 1, which is WINDOW_GLASS, so the glow fades
// out without a visible edge.
void window_glow(Canvas& canvas) {
    for (std::int32_t y = 119; y <= 156; ++y) {
        for (std::int32_t x = 37; x <= 96; ++x) {
            const float d = std::min(1.0f, hypot(static_cast<float>(x - 67) / 34.0f, static_cast<float>(y - 146) / 24.0f));
            const auto r = static_cast<std::uint32_t>(trunc_i(47.0f - 29.0f * d));
            const auto g = static_cast<std::uint32_t>(trunc_i(111.0f - 75.0f * d));
            const auto b = static_cast<std::uint32_t>(trunc_i(102.0f - 59.0f * d));
            put_pixel(canvas, x, y, r | (g << 8) | (b << 16));
        }
    }
}

void bubbles(Canvas& canvas, float phase) {
    for (std::uint32_t i = 0; i < 6; ++i) {
        const std::int32_t x = 50 + trunc_i(8.0f * hash01(603, i, 1));
        // Each bubble keeps its column and climbs from row 152 by up to 13 rows, then starts
        // again. With a hash of 0.7 and phase 0.5 the fraction is 0.2, so it sits on row 149.
        const std::int32_t y = trunc_i(152.0f - 13.0f * frac_trunc(hash01(603, i, 0) + phase));
        put_pixel(canvas, x, y, BUBBLE);
    }
}

void dome(Canvas& canvas) {
    const Ramp& copper = item_ramp(mine_sim::Item::CopperBar);
    for (std::int32_t y = 18; y <= 43; ++y) {
        std::int32_t hw = 20;
        // Rows 18 to 33 form the round cap: half-width 0 at row 18, 17 at row 26 and 19 at row 33.
        // Rows 34 to 43 keep 20 as the straight drum.
        if (y <= 33) {
            const float q = static_cast<float>(34 - y) * 0.0625f;
            hw = trunc_i(20.0f * sqrt(std::max(0.0f, 1.0f - q * q)));
        }
        for (std::int32_t dx = -hw; dx <= hw; ++dx) {
            float v = 0.56f - 0.014f * static_cast<float>(dx) + 0.012f * static_cast<float>(28 - y);
            // Dark seams every 8 columns, counted from the dome's middle, so they fall evenly on
            // both sides.
            if (dx % 8 == 0) v = v - 0.16f;
            put_pixel(canvas, 82 + dx, y, ramp_shade(y < 34 ? copper : RAMPS[6], v));
        }
    }
}

void telescope(Canvas& canvas, bool nodding, float phase) {
    // Rows grow downwards, so the negative angle points up and to the right. The nod swings 0.18
    // radians either way and closes its loop after a whole phase.
    const float a = nodding ? -0.95f + 0.18f * sin(TAU * phase) : -0.95f;
    const float c = cos(a);
    const float s = sin(a);
    const auto px = [&](float t) { return 80.0f + t * c; };
    const auto py = [&](float t) { return 28.0f + t * s; };
    shaded_limb(canvas, px(0.0f), py(0.0f), px(26.0f), py(26.0f), 5.0f, 7.0f, RAMPS[3], 0.04f);
    shaded_limb(canvas, px(24.0f), py(24.0f), px(27.0f), py(27.0f), 8.0f, 8.0f, RAMPS[7], 0.1f);
}

}  // namespace

// Painted from back to front, so the order of calls decides what covers what. Any non-zero state
// lights the window, but the telescope moves on bit 0 alone: state 2 gives bubbles and a still
// telescope.
void paint_lab(Canvas& canvas, std::uint32_t state, float phase) {
    const bool working = state != 0;
    const Ramp& glass = GLASS_RAMP;

    log_wall(canvas, 112, 130, 601);
    masonry(canvas, 12, 164, 144, 8, 602, 0.0f);
    rect(canvas, 34, 99, 116, 159, RAMPS[6][1]);
    rect(canvas, 37, 96, 119, 156, WINDOW_GLASS);
    if (working) window_glow(canvas);
    shaded_ellipse(canvas, 54.0f, 146.0f, 8.0f, 8.0f, glass, -0.08f);
    rect(canvas, 52, 56, 130, 138, glass[2]);
    shaded_limb(canvas, 55.0f, 131.0f, 80.0f, 137.0f, 2.0f, 2.0f, RAMPS[7], 0.2f);
    rect(canvas, 77, 85, 138, 154, VESSEL);
    // 64-bit, so that a phase far outside the loop fills or empties the vessel instead of
    // overflowing.
    const std::int64_t surface = working ? 152 - std::int64_t{trunc_i(8.0f * phase)} : 149;
    // Row 153 is the lowest liquid row, so a surface below it means an empty vessel. The columns
    // leave a one-pixel wall each side. At phase 0.5 the surface is 152 - 4 = 148.
    if (surface <= 153) rect(canvas, 78, 84, static_cast<std::int32_t>(std::max<std::int64_t>(surface, 0)), 153, RAMPS[0][4]);
    if (working) {
        bubbles(canvas, phase);
        shaded_ellipse(canvas, 54.0f, 156.0f, 3.0f, 2.4f, RAMPS[8], 0.2f + 0.1f * sin(2.0f * TAU * phase));
    }
    // The glazing bars follow the glassware so that it appears to stand behind the window.
    rect(canvas, 56, 57, 119, 156, RAMPS[6][2]);
    rect(canvas, 77, 78, 119, 156, RAMPS[6][2]);
    plank(canvas, 32, 158, 70, 4, 604, true);
    plank(canvas, 32, 113, 70, 4, 605, true);
    // The dark rectangle extends two pixels past the door's planks at the left, right and top, and
    // remains as its frame.
    rect(canvas, 112, 137, 126, 167, RAMPS[6][0]);
    plank_wall(canvas, 114, 128, 22, 40, 606, -0.06f);
    lit_window(canvas, 121, 133, 8, 8);
    plank(canvas, 8, 106, 150, 6, 607, true);
    plank_wall(canvas, 22, 78, 122, 28, 608, 0.02f);
    for (const std::int32_t x : {38, 66, 112}) lit_window(canvas, x, 84, 16, 14);
    roof_shingles(canvas, 44, 34, 48, 124, 8, 158, RAMPS[1], 609);
    rect(canvas, 129, 135, 26, 65, RAMPS[7][2]);
    rect(canvas, 130, 131, 26, 65, RAMPS[7][4]);
    rect(canvas, 127, 137, 24, 26, RAMPS[7][3]);
    // Follows the roof because its drum covers part of the ridge; the telescope comes next, as its
    // pivot (80, 28) lies on the dome.
    dome(canvas);
    telescope(canvas, (state & 1u) != 0, phase);
    hanging_lantern(canvas, 107, 113);
    masonry(canvas, 8, 172, 152, 4, 610, 0.06f);
}

}  // namespace korvalde::art::works
