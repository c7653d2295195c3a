/*
 * Paints a prop on a fresh square canvas: paint_prop picks a painter by variant, the painter draws
 * back to front at fixed coordinates, and the outline goes on last so that it follows the finished
 * shape. The coordinates assume the 64-pixel canvas and do not scale with PROP_SIZE. The painters
 * share no state, and the scatter of the ore comes from hashes with fixed seeds.
 */
#include "game/korvalde/art/works/props.hpp"

#include <array>
#include <string>

#include "engine/core/fail.hpp"
#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/works/parts.hpp"

namespace korvalde::art::works {
namespace {

void boxes(Canvas& c) {
    // Each entry is x, y and side. The two lower boxes end on row 63, and the third ends on row
    // 43, resting on the first one's top at 44.
    constexpr std::array<std::array<std::int32_t, 3>, 3> boxes = {{{8, 44, 20}, {29, 46, 18}, {16, 27, 17}}};
    const std::uint32_t frame = RAMPS[6][4];
    for (const auto& [x, y, s] : boxes) {
        plank_wall(c, x, y, s, s, static_cast<std::uint32_t>(x + 70), -0.04f);
        fill_rect(c, x, y, s, 3, frame);
        fill_rect(c, x, y + s - 3, s, 3, frame);
        fill_rect(c, x, y, 3, s, frame);
        fill_rect(c, x + s - 3, y, 3, s, frame);
        // The brace climbs from the lower left to the upper right inner corner. For s = 20, k ends
        // at 13, where the second pixel touches the frame at x + 17.
        for (std::int32_t k = 0; k <= s - 7; ++k) {
            put_pixel(c, x + 3 + k, y + s - 4 - k, frame);
            put_pixel(c, x + 4 + k, y + s - 4 - k, frame);
        }
        fill_rect(c, x, y + s - 1, s, 1, RAMPS[6][0]);
    }
}

void barrels(Canvas& c) {
    for (const std::int32_t centre : {14, 34}) {
        for (std::int32_t j = 0; j <= 23; ++j) {
            // q is -1 in the top row and 0 at j = 12, so the half-width swells from 8 to 10.4, cut
            // to 10.
            const float q = static_cast<float>(j - 12) / 12.0f;
            const float wf = (1.0f - q * q) * 2.4f + 8.0f;
            const std::int32_t hw = trunc_i(wf);
            const Ramp& ramp = (j == 4 || j == 5 || j == 18 || j == 19) ? RAMPS[7] : RAMPS[6];
            for (std::int32_t dx = -hw; dx <= hw; ++dx) {
                float v = 0.56f - 0.3f * static_cast<float>(dx) / wf;
                if (dx % 4 == 0) v = v - 0.18f;
                put_pixel(c, centre + dx, 40 + j, ramp_shade(ramp, v));
            }
        }
    }
}

void lamp_post(Canvas& c) {
    plank(c, 30, 14, 5, 50, 80, false);
    plank(c, 30, 14, 16, 4, 81, true);
    fill_rect(c, 43, 18, 1, 4, RAMPS[7][3]);
    fill_rect(c, 40, 22, 8, 2, RAMPS[7][2]);
    fill_rect(c, 41, 24, 6, 7, RAMPS[8][4]);
    fill_rect(c, 43, 25, 2, 5, RAMPS[8][5]);
    fill_rect(c, 40, 31, 8, 1, RAMPS[7][2]);
}

void ore_cart(Canvas& c) {
    // Integer division draws each side in by one pixel every four rows, so the tub narrows from 44
    // columns to 36.
    for (std::int32_t k = 0; k <= 16; ++k) {
        const std::int32_t x0 = 10 + k / 4;
        const std::int32_t x1 = 53 - k / 4;
        const std::uint32_t colour =
            k == 0 ? RAMPS[6][4] : ramp_shade(RAMPS[6], 0.5f - 0.05f * static_cast<float>(k % 6));
        fill_rect(c, x0, 34 + k, x1 - x0 + 1, 1, colour);
    }
    for (const std::int32_t x : {12, 31, 50}) fill_rect(c, x, 34, 2, 15, RAMPS[7][3]);
    const Ramp& steel = RAMPS[7];
    for (const std::int32_t cx : {20, 43}) {
        const float cf = static_cast<float>(cx);
        shaded_ellipse(c, cf, 56.5f, 7.0f, 7.0f, steel, -0.05f);
        shaded_ellipse(c, cf, 56.5f, 4.6f, 4.6f, RAMPS[6], 0.0f);
        put_pixel(c, cx - 1, 55, steel[5]);
        put_pixel(c, cx, 55, steel[5]);
        put_pixel(c, cx - 2, 56, steel[5]);
        put_pixel(c, cx - 1, 56, steel[4]);
        put_pixel(c, cx, 56, steel[4]);
        put_pixel(c, cx + 1, 56, steel[3]);
        put_pixel(c, cx - 1, 57, steel[3]);
        put_pixel(c, cx, 57, steel[3]);
    }
    for (std::uint32_t i = 0; i < 8; ++i) {
        const float x = 15.0f + 4.8f * static_cast<float>(i);
        shaded_ellipse(c, x, 33.0f - 3.0f * hash01(82, i), 3.4f, 3.0f, RAMPS[9], 0.3f * hash01(83, i) - 0.15f);
    }
}

}  // namespace

Canvas paint_prop(Prop variant) {
    Canvas c(PROP_SIZE, PROP_SIZE);
    switch (variant) {
        case Prop::Boxes: boxes(c); break;
        case Prop::Barrels: barrels(c); break;
        case Prop::LampPost: lamp_post(c); break;
        case Prop::OreCart: ore_cart(c); break;
        // Prop has a fixed underlying type, so a cast can give it any byte value; values above 3
        // end here.
        default:
            engine::fail("korvalde::art::works: prop variant " + std::to_string(static_cast<unsigned>(variant)) +
                         " does not exist");
    }
    outline(c, OUTLINE_COLOUR);
    return c;
}

}  // namespace korvalde::art::works
