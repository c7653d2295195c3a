// The Sawmill: an open timber shed with a circular saw that feeds a log through its blade.
#include <array>

#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/works/parts.hpp"
#include "game/korvalde/art/works/pictures.hpp"
#include "sim/mine_sim/item.hpp"

namespace korvalde::art::works {
namespace {

using mine_sim::num::atan2;
using mine_sim::num::hypot;
using mine_sim::num::sin;

constexpr Rgb BAY_DARK = hex(0x171116);

// Two log ends lie side by side and the third rests midway above them. Each is three shrinking
// ellipses, painted largest first because the larger ones would cover the smaller.
void log_pile(Canvas& canvas) {
    const Ramp& wood = RAMPS[6];
    constexpr std::array<std::array<float, 2>, 3> ends = {{{18.0f, 118.0f}, {31.0f, 118.0f}, {24.5f, 107.0f}}};
    for (const auto& [cx, cy] : ends) {
        shaded_ellipse(canvas, cx, cy, 6.6f, 6.2f, wood, -0.02f);
        shaded_ellipse(canvas, cx, cy, 4.8f, 4.5f, wood, 0.28f);
        shaded_ellipse(canvas, cx, cy, 2.2f, 2.0f, wood, 0.12f);
        put_pixel(canvas, trunc_i(cx), trunc_i(cy), wood[1]);
    }
}

void timber_stack(Canvas& canvas, const Ramp& sawn) {
    constexpr std::array<std::array<std::int32_t, 2>, 6> boards = {
        {{155, 120}, {153, 116}, {152, 112}, {153, 108}, {153, 104}, {153, 100}}};
    // Each board fills four rows, the same as the step between the y values, so the stack has no
    // gaps. The lowest board ends on row 123, just above the masonry that paint_sawmill lays at
    // 124.
    for (const auto& [x, y] : boards) {
        fill_rect(canvas, x, y, 34, 1, sawn[5]);
        fill_rect(canvas, x, y + 1, 34, 2, sawn[3]);
        fill_rect(canvas, x, y + 3, 34, 1, sawn[0]);
    }
}

// Tests each pixel around the centre (98, 92) in polar form. A drive of 1 turns the blade by a
// sixth of a circle, which is exactly three of its 18 teeth and one of its six slots.
void saw_blade(Canvas& canvas, float drive) {
    const Ramp& steel = RAMPS[7];
    const float turn = (TAU * drive) / 6.0f;
    for (std::int32_t y = 70; y <= 123; ++y) {
        for (std::int32_t x = 74; x <= 122; ++x) {
            const float dx = static_cast<float>(x - 98);
            const float dy = static_cast<float>(y - 92);
            const float r = hypot(dx, dy);
            const float theta = atan2(dy, dx) + turn;
            // Within each tooth the allowed radius climbs from 19 towards 21.6 and then drops
            // back, which gives the slanted saw edge.
            if (!(r < 19.0f + 2.6f * frac_pos((theta * 18.0f) / TAU))) continue;
            // Cuts the six slots between radius 9 and 12. Multiplying the angular distance by r
            // turns it into roughly a distance in pixels, so a slot keeps its width instead of
            // fanning out.
            if (std::fabs(frac_pos((theta * 6.0f) / TAU) - 0.5f) * r < 1.4f && r >= 9.0f && r < 12.0f) {
                put_pixel(canvas, x, y, steel[0]);
                continue;
            }
            float v = 0.16f * sin(3.0f * theta) + 0.6f - 0.008f * dy;
            if (r > 17.5f) v = v + 0.16f;
            put_pixel(canvas, x, y, ramp_shade(steel, v));
        }
    }
}

// The feed column is 64-bit so that a phase far outside the loop moves the log off the
// canvas instead of overflowing.
void log_on_table(Canvas& canvas, std::int64_t x0, const Ramp& sawn) {
    for (std::int32_t i = 0; i <= 45; ++i) {
        // The range test is done in 64 bits, so the cast below only sees 0 to 135. At phase 11/12
        // the feed is 36 + 36 = 72 and the log covers columns 72 to 117.
        if (x0 + i < 0 || x0 + i > 135) continue;
        const auto x = static_cast<std::int32_t>(x0 + i);
        for (std::int32_t k = 0; k <= 8; ++k) {
            const float kf = static_cast<float>(k);
            const float v = (fbm2(120, static_cast<float>(i) / 5.0f, kf) - 0.5f) * 0.3f + (0.66f - 0.06f * kf);
            const std::int32_t y = 88 + k;
            // Column 98 is the blade's centre: up to it the log keeps its raw wood, and beyond it
            // shows sawn wood with two dark cut lines.
            if (x <= 98) {
                put_pixel(canvas, x, y, ramp_shade(RAMPS[6], v));
            } else if (k == 2 || k == 5) {
                put_pixel(canvas, x, y, sawn[0]);
            } else {
                put_pixel(canvas, x, y, ramp_shade(sawn, v));
            }
        }
    }
}

// Nine grains fly left from the blade and fall along a curve. Each has its own hashed offset,
// reach and lift, and runs three full flights per loop; a whole number is needed for the last
// frame to lead back into the first.
void sawdust(Canvas& canvas, float phase, const Ramp& sawn) {
    for (std::uint32_t i = 0; i < 9; ++i) {
        const float o = hash01(121, i, 0);
        const float d = -(10.0f + 16.0f * hash01(121, i, 1));
        const float c = hash01(121, i, 2);
        const float t = frac_pos(o + 3.0f * phase);
        const std::int32_t x = trunc_i(94.0f + d * t);
        const std::int32_t y = trunc_i(98.0f + 24.0f * (t * t) - 6.0f * c * t);
        put_pixel(canvas, x, y, sawn[4]);
    }
}

// Steps along the line from (103, 90) towards (124, 73), about 27 pixels, painting a small square
// at each step. Two of every eight steps are light, and a drive of 1 shifts this pattern by
// exactly one period of 8, so it repeats.
void belt(Canvas& canvas, float drive) {
    const float length = hypot(21.0f, -17.0f);
    const std::int32_t points = trunc_i(length);
    for (std::int32_t j = 0; j < points; ++j) {
        const float q = static_cast<float>(j) / length;
        const std::int32_t bx = trunc_i(103.0f + 21.0f * q);
        const std::int32_t by = trunc_i(90.0f - 17.0f * q);
        const float m = rem_pos(static_cast<float>(j) - 8.0f * drive, 8.0f);
        const std::uint32_t colour = m < 2.0f ? RAMPS[6][4] : RAMPS[6][1];
        fill_rect(canvas, bx, by, 2, 2, colour);
    }
}

void roof(Canvas& canvas) {
    for (std::int32_t x = 0; x <= 199; ++x) {
        // The roof slopes in whole rows, from 44 at x = 0 up to 22 at x = 199.
        const std::int32_t top = 22 + (4400 - 22 * x) / 200;
        for (std::int32_t j = 0; j <= 21; ++j) {
            const std::int32_t course = j / 6;
            const std::int32_t k = j % 6;
            std::int32_t index = 0;
            if (k != 5) {
                // Odd courses shift by five columns, half a shingle, so the joints do not line up.
                // Joints and the sixth row of each course keep index 0.
                const std::int32_t u = x + 5 * (course % 2);
                if (u % 10 != 0) {
                    const float tone = (hash01(131, static_cast<std::uint32_t>(u / 10), static_cast<std::uint32_t>(course)) - 0.5f) * 0.26f;
                    const float v = 0.62f - 0.05f * static_cast<float>(k) + tone;
                    index = shade_index(v);
                }
            }
            const bool moss = fbm2(132, static_cast<float>(x) / 11.0f, static_cast<float>(j) / 6.0f) > 0.66f;
            // Moss changes the ramp but keeps the index, so the shingle joints still show through
            // it.
            put_pixel(canvas, x, top + j, (moss ? RAMPS[12] : RAMPS[6])[index]);
        }
        put_pixel(canvas, x, top - 1, RAMPS[6][5]);
        put_pixel(canvas, x, top + 22, RAMPS[6][0]);
        put_pixel(canvas, x, top + 23, RAMPS[6][0]);
    }
}

}  // namespace

// Works on the caller's canvas from back to front, so the order of the calls decides what hides
// what. Bit 0 of state drives the blade, gear, belt and feed, whereas a state of 0 also parks the
// log at column 42 and leaves out the sawdust.
void paint_sawmill(Canvas& canvas, std::uint32_t state, float phase) {
    const Ramp& sawn = item_ramp(mine_sim::Item::Plank);
    const float drive = (state & 1u) != 0 ? phase : 0.0f;
    const std::int64_t feed = state == 0 ? 42 : 36 + std::int64_t{trunc_i(40.0f * drive)};

    plank_wall(canvas, 96, 52, 92, 72, 113, 0.2f);
    fill_rect(canvas, 8, 56, 88, 68, BAY_DARK);
    plank_wall(canvas, 8, 84, 88, 6, 117, 0.22f);
    masonry(canvas, 4, 124, 192, 4, 118, 0.06f);
    log_pile(canvas);
    timber_stack(canvas, sawn);
    saw_blade(canvas, drive);
    shaded_ellipse(canvas, 98.0f, 92.0f, 3.6f, 3.6f, RAMPS[3], 0.0f);
    log_on_table(canvas, feed, sawn);
    if (state != 0) sawdust(canvas, phase, sawn);
    plank(canvas, 44, 97, 98, 6, 122, true);
    for (const std::int32_t x : {50, 92, 132}) plank(canvas, x, 103, 6, 21, 123u + static_cast<std::uint32_t>(x), false);
    shaded_ellipse(canvas, 98.0f, 122.0f, 12.0f, 3.4f, sawn, 0.1f);
    // The turn is a fifth of a circle per loop, two of the ten teeth, so the gear ends as it
    // began.
    gear_wheel(canvas, 122.0f, 66.0f, 9.0f, 10, -(TAU * drive) / 5.0f, RAMPS[6]);
    belt(canvas, drive);
    for (const std::int32_t x : {6, 94, 188}) plank(canvas, x, 46, 7, 78, 130u + static_cast<std::uint32_t>(x), false);
    // The roof comes after the posts so that it covers their tops, which start at row 46.
    roof(canvas);
    hanging_lantern(canvas, 148, 53);
}

}  // namespace korvalde::art::works
