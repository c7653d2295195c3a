/*
 * Paints the shared pieces pixel by pixel, mostly by working out a brightness and letting
 * ramp_shade pick the colour from a ramp. Variation comes from hash01 and fbm2, keyed by the
 * caller's seed or by fixed numbers, so the same arguments repeat the same picture and nothing is
 * kept between calls. Pieces overwrite what lies beneath them, so callers paint from back to
 * front, and several pieces reach a few pixels beyond the box they are given.
 */
#include "game/korvalde/art/works/parts.hpp"

#include <algorithm>
#include <cmath>

#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/works/brick_value.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::works {
namespace {

namespace num = mine_sim::num;

const Ramp& WOOD = RAMPS[row::WOOD];
const Ramp& STEEL = RAMPS[row::STEEL];
const Ramp& FIRE = RAMPS[row::FIRE];
const Ramp& GREY = RAMPS[row::GREY_STONE];
const Ramp& LEAF = RAMPS[row::LEAF];

// Packed colours hold red in the low byte, so these literals read blue, green, red.
constexpr std::uint32_t SOOT = 0x12153au;        // #3a1512
constexpr std::uint32_t COLD_FIREBOX = 0x0f1017u;  // #17100f

float f(std::int32_t v) { return static_cast<float>(v); }
std::uint32_t u(std::int32_t v) { return static_cast<std::uint32_t>(v); }

}  // namespace

void log_wall(Canvas& c, std::int32_t y, std::int32_t w, std::uint32_t seed) {
    for (std::int32_t i = 0; i < 56; ++i) {
        const std::int32_t log = i / 8;
        const std::int32_t k = i % 8;
        const std::int32_t row = y + i;
        // The eighth row of each log is the dark gap to the next one.
        if (k == 7) {
            fill_rect(c, 18, row, w, 1, WOOD[0]);
            continue;
        }
        const float tone = (hash01(seed, u(log), 3) - 0.5f) * 0.1f;
        // Rounds the log by darkening downwards, from 0.64 on its top row to 0.37 on the seventh.
        const float base = 0.64f - 0.36f * f(k) / 8.0f;
        for (std::int32_t x = 18; x <= 17 + w; ++x) {
            // Dividing x by 13 but the row by 1.6 stretches the noise into streaks along the log,
            // and mixing the log number into the seed gives each log its own grain.
            const float grain = fbm2(seed ^ u(log), f(x) / 13.0f, f(i) / 1.6f);
            put_pixel(c, x, row, ramp_shade(WOOD, (grain - 0.5f) * 0.3f + base + tone));
        }
    }
    // The ends come after the wall so that they cover its edges. They stick out by about three
    // pixels, so the canvas needs that margin on both sides.
    for (std::int32_t log = 0; log < 7; ++log) {
        const float cy = f(y + 8 * log) + 3.6f;
        shaded_ellipse(c, 17.5f, cy, 3.2f, 3.6f, WOOD, 0.14f);
        put_pixel(c, 17, y + 8 * log + 3, WOOD[1]);
        shaded_ellipse(c, f(w) + 18.5f, cy, 3.2f, 3.6f, WOOD, 0.14f);
        put_pixel(c, w + 18, y + 8 * log + 3, WOOD[1]);
    }
}

void plank_wall(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t seed,
                float shade) {
    for (std::int32_t col = x; col < x + w; ++col) {
        // Boards are counted from canvas column 0, not from x, so neighbouring walls share one
        // grid. A wall at x = 114 starts in column 2 of a board and has its first gap at 119.
        // Floor division keeps the boards regular left of column 0 too.
        const std::int32_t board = floor_div(col, 7);
        const std::int32_t p = num::floor_mod(col, 7);
        if (p == 0) {
            fill_rect(c, col, y, 1, h, WOOD[0]);
            continue;
        }
        const float tone = 0.5f + (hash01(seed, u(board)) - 0.5f) * 0.18f;
        for (std::int32_t r = y; r < y + h; ++r) {
            const float grain = fbm2(seed ^ 9u, f(col) / 1.4f, f(r) / 12.0f);
            put_pixel(c, col, r, ramp_shade(WOOD, (grain - 0.5f) * 0.28f + tone - shade));
        }
        // One nail near each end of the board's middle column, three rows in from top and bottom;
        // h must be at least 4 for both to land on the wall.
        if (p == 3) {
            put_pixel(c, col, y + 3, ramp_shade(STEEL, 0.5f - shade));
            put_pixel(c, col, y + h - 4, ramp_shade(STEEL, 0.5f - shade));
        }
    }
}

void lit_window(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    // The frame is a filled block that the pane then covers, leaving a two-pixel border. With the
    // sill, the window takes up w + 6 by h + 6 pixels from (x - 3, y - 2).
    fill_rect(c, x - 2, y - 2, w + 4, h + 4, WOOD[1]);
    fill_rect(c, x - 2, y - 2, w + 4, 1, WOOD[4]);
    fill_rect(c, x - 3, y + h + 2, w + 6, 2, WOOD[4]);
    for (std::int32_t r = 0; r < h; ++r) {
        for (std::int32_t col = 0; col < w; ++col) {
            // Brightest at the top and fading downwards; the streak adds diagonal reflections two
            // pixels wide, repeating every nine.
            float v = 0.8f - 0.28f * f(r) / f(h);
            const std::int32_t streak = (r + col) % 9;
            if (streak == 0 || streak == 1) v += 0.12f;
            put_pixel(c, x + col, y + r, ramp_shade(FIRE, v));
        }
    }
    fill_rect(c, x + w / 2, y, 1, h, WOOD[1]);
    fill_rect(c, x, y + h / 2, w, 1, WOOD[1]);
}

void roof_shingles(Canvas& c, std::int32_t y, std::int32_t h, std::int32_t top_left, std::int32_t top_right,
                   std::int32_t bottom_left, std::int32_t bottom_right, const Ramp& ramp, std::uint32_t seed) {
    for (std::int32_t i = 0; i < h; ++i) {
        const float q = f(i) / f(h);
        // Both edges are interpolated from top to bottom, the right one exclusive. With top 48 to
        // 124, bottom 8 to 158 and h = 34, row 17 covers columns 28 to 140.
        const std::int32_t from = num::sat_i32(f(top_left) + q * (f(bottom_left) - f(top_left)));
        const std::int32_t to = num::sat_i32(f(top_right) + q * (f(bottom_right) - f(top_right))) - 1;
        const std::int32_t course = i / 6;
        const std::int32_t k = i % 6;
        // Odd courses shift by half a shingle, plus a small seeded amount per course, so that
        // joints do not line up from one course to the next.
        const std::int32_t offset = 4 * (course % 2) + num::sat_i32(3.0f * hash01(seed, u(course), 7));
        for (std::int32_t x = from; x <= to; ++x) {
            const std::int32_t s = offset + x;
            const float r = hash01(seed, u(floor_div(s, 8)), u(course));
            float v = 0.0f;
            if (k == 0) {
                v = 0.74f + (r - 0.5f) * 0.28f;
            } else if (k == 5) {
                v = 0.08f;
            } else {
                v = 0.58f - 0.05f * f(k) + (r - 0.5f) * 0.28f;
            }
            if (num::floor_mod(s, 8) == 0) v -= 0.24f;
            // Moss swaps the ramp but keeps v, so the joints and course shadows still show through
            // it.
            const bool moss = fbm2(seed ^ 4u, f(x) / 9.0f, f(i) / 6.0f) > 0.7f;
            put_pixel(c, x, y + i, ramp_shade(moss ? LEAF : ramp, v));
        }
    }
    fill_rect(c, bottom_left, y + h, bottom_right - bottom_left, 2, WOOD[0]);
    // The cap is top_right - top_left + 4 wide, so this test keeps the width at 1 or more. A roof
    // that meets in a point still gets a four-pixel cap.
    if (top_right - top_left >= -3) {
        fill_rect(c, top_left - 2, y - 2, top_right - top_left + 4, 3, ramp[4]);
        fill_rect(c, top_left - 2, y + 1, top_right - top_left + 4, 1, ramp[0]);
    }
}

void firebox(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t state,
             float phase) {
    if ((state & 1u) == 0) {
        for (std::int32_t j = 0; j < h; ++j) {
            for (std::int32_t i = 0; i < w; ++i) {
                // Embers appear in the bottom three rows and do not depend on phase, so a cold
                // firebox stays still.
                const bool ember = j >= h - 3 && hash01(91, u(i), u(j)) > 0.55f;
                put_pixel(c, x + i, y + j, ember ? FIRE[1].word() : COLD_FIREBOX);
            }
        }
        return;
    }
    // Sampling the noise on a circle makes phase 1 meet phase 0 again.
    const float a = TAU * phase;
    const float ring_x = 1.2f * num::cos(a);
    const float ring_y = 1.2f * num::sin(a) + 7.0f;
    for (std::int32_t i = 0; i < w; ++i) {
        const float n = fbm2(92, 0.25f * f(i) + ring_x, ring_y);
        const float q = (f(i) + 0.5f) / f(w);
        const float centred = 2.0f * q - 1.0f;
        // Flame height of this column, halved towards the sides. With h = 20 and n = 0.5, a
        // central column burns 0.7 * 20 = 14 rows high.
        const float flame = (0.9f * n + 0.25f) * f(h) * (1.0f - 0.5f * (centred * centred));
        for (std::int32_t j = 0; j < h; ++j) {
            const float e = f(h - j);
            // e is the height above the floor and is at least 1, so the division runs only when
            // flame is at least 1 too. For a flame of 14 the brightness falls from 0.99 at the
            // floor to 0.2 at the tip.
            const std::uint32_t colour = e <= flame ? ramp_shade(FIRE, 1.05f - 0.85f * e / flame) : SOOT;
            put_pixel(c, x + i, y + j, colour);
        }
    }
}

void gear_wheel(Canvas& c, float cx, float cy, float r, std::int32_t teeth, float angle, const Ramp& ramp) {
    const std::int32_t row0 = num::sat_i32(cy - r - 2.0f);
    const std::int32_t row1 = num::sat_i32(cy + r + 2.0f);
    const std::int32_t col0 = num::sat_i32(cx - r - 2.0f);
    const std::int32_t col1 = num::sat_i32(cx + r + 2.0f);
    // Teeth are 2.4 pixels deep from radius 6 upwards; smaller wheels use 0.4 * r, which keeps the
    // root positive.
    const float root = r * (1.0f - 2.4f / std::max(6.0f, r));
    const float rim = 0.66f * r;
    // Clamping the box to the canvas keeps the loop short for a wheel that is mostly outside it.
    for (std::int32_t py = std::max(row0, 0); py <= std::min(row1, c.height - 1); ++py) {
        for (std::int32_t px = std::max(col0, 0); px <= std::min(col1, c.width - 1); ++px) {
            const float dx = f(px) - cx;
            const float dy = f(py) - cy;
            const float d = num::hypot(dx, dy);
            const float theta = num::atan2(dy, dx) - angle;
            // The cosine is positive for half of each period, so teeth and gaps are equally wide:
            // 22.5 degrees each for eight teeth.
            const float outer = num::cos(f(teeth) * theta) > 0.0f ? r : root;
            if (d > outer) continue;
            float edge = 0.0f;
            if (d > rim) {
                if (d > outer - 1.2f) {
                    edge = 0.16f;
                } else if (d < rim + 1.4f) {
                    edge = -0.22f;
                }
            } else {
                if (d <= 0.1f * r) continue;  // axle hole
                // The absolute sine has five zeros per turn, hence five spokes, and matches across
                // the jump in atan2. Multiplying by d keeps a spoke's width roughly constant along
                // its length.
                const bool spoke = std::fabs(num::sin(2.5f * theta)) * d < 0.04f * r + 1.6f;
                const bool hub = d < std::max(0.28f * r, 1.6f);
                // Skipped pixels keep what was painted before, so the background shows between the
                // spokes.
                if (!(r < 8.0f || spoke || hub)) continue;
                // Below a radius of about 7 the root lies inside rim, so the bottoms of the tooth
                // gaps need their light edge here.
                if (d > outer - 1.2f) edge = 0.16f;
            }
            put_pixel(c, px, py, ramp_shade(ramp, 0.52f - 0.18f * (0.5f * dx + dy) / r + edge));
        }
    }
    put_pixel(c, num::sat_i32(cx), num::sat_i32(cy), ramp[0]);
}

void masonry(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t seed,
             float shade) {
    for (std::int32_t row = y; row < y + h; ++row) {
        for (std::int32_t i = 0; i < w; ++i) {
            const float fade = 0.14f * f(i) / f(w);
            // brick_value takes canvas coordinates, so adjoining panels with the same seed
            // continue one pattern; the fade restarts with each panel, from 0 at the left towards
            // 0.14.
            put_pixel(c, x + i, row, ramp_shade(GREY, brick_value(seed, x + i, row) - fade - shade));
        }
    }
}

void plank(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t seed,
           bool horizontal) {
    if (w < 1 || h < 1) return;
    const std::int32_t across = horizontal ? h : w;
    for (std::int32_t i = 0; i < h; ++i) {
        for (std::int32_t j = 0; j < w; ++j) {
            const std::int32_t along = horizontal ? j : i;
            const std::int32_t m = horizontal ? i : j;
            std::uint32_t colour = 0;
            // The first line is lit and the last is dark. This test comes first, so a plank one
            // pixel thick is all highlight.
            if (m == 0) {
                colour = WOOD[4];
            } else if (m == across - 1) {
                colour = WOOD[0];
            } else {
                // The noise changes slowly along the plank and quickly across it, so the grain
                // follows its length whichever way it lies.
                const float grain = fbm2(seed ^ 144u, f(x + along) / 9.0f, 2.0f * f(m));
                colour = ramp_shade(WOOD, (grain - 0.5f) * 0.26f + 0.56f - 0.24f * f(m) / f(across));
            }
            put_pixel(c, x + j, y + i, colour);
        }
    }
}

// Everything is centred on column x and reaches three pixels to each side. The bright flame goes
// over the glass, so it must be painted after it.
void hanging_lantern(Canvas& c, std::int32_t x, std::int32_t y) {
    fill_rect(c, x, y, 1, 5, STEEL[3]);
    fill_rect(c, x - 3, y + 5, 7, 2, STEEL[2]);
    fill_rect(c, x - 2, y + 7, 5, 6, FIRE[4]);
    fill_rect(c, x - 1, y + 8, 2, 4, FIRE[5]);
    fill_rect(c, x - 3, y + 13, 7, 1, STEEL[2]);
}

}  // namespace korvalde::art::works
