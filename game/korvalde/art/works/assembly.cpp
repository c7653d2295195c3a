// The Assembly hall: a timber hall with a crane over its doorway, a finished drill on
// display while it works, welding sparks and a gear on the roof.
#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/works/drill.hpp"
#include "game/korvalde/art/works/parts.hpp"
#include "game/korvalde/art/works/pictures.hpp"
#include "sim/mine_sim/item.hpp"

namespace korvalde::art::works {
namespace {

using mine_sim::num::cos;
using mine_sim::num::sin;

constexpr Rgb HALL_DARK = hex(0x1c1518);
constexpr Rgb HALL_FRAMING = hex(0x2c2122);

// The frame pattern is counted from the corner at (54, 78): two rows in every 30 and two columns
// in every 24. Beams therefore fall on rows 78, 79, 108, 109, 138 and 139, and those rows skip the
// column loop because they are already filled across.
void hall(Canvas& canvas) {
    fill_rect(canvas, 54, 78, 124, 86, HALL_DARK);
    for (std::int32_t y = 78; y <= 163; ++y) {
        if ((y - 78) % 30 <= 1) {
            fill_rect(canvas, 54, y, 124, 1, HALL_FRAMING);
            continue;
        }
        for (std::int32_t x = 54; x <= 177; ++x) {
            if ((x - 54) % 24 <= 1) put_pixel(canvas, x, y, HALL_FRAMING);
        }
    }
}

void door_leaf(Canvas& canvas, std::int32_t x, std::uint32_t seed) {
    plank_wall(canvas, x, 82, 27, 80, seed, -0.02f);
    const float xf = static_cast<float>(x);
    shaded_limb(canvas, xf + 2.0f, 160.0f, xf + 25.0f, 86.0f, 3.0f, 3.0f, RAMPS[6], 0.14f);
    fill_rect(canvas, x, 82, 27, 2, RAMPS[7][3]);
}

void crane(Canvas& canvas, bool active, float phase, const Ramp& gear) {
    fill_rect(canvas, 56, 86, 120, 4, RAMPS[7][2]);
    fill_rect(canvas, 56, 86, 120, 1, RAMPS[7][4]);
    float t = 150.0f;
    float d = 6.0f;
    if (active) {
        // The cosine makes the trip close on itself. At phase 0, c is 1, so t is 150 and d is 6,
        // the same pose as when idle; at 0.25 they are 117 and 10, at 0.5 they are 84 and 22.
        // Squaring 1 - c leaves most of the lowering to the left end of the beam.
        const float c = 0.5f + 0.5f * cos(TAU * phase);
        t = 84.0f + 66.0f * c;
        d = 6.0f + 16.0f * ((1.0f - c) * (1.0f - c));
    }
    const std::int32_t x = trunc_i(t);
    const std::int32_t drop = trunc_i(d);
    fill_rect(canvas, x - 6, 89, 13, 5, RAMPS[3][3]);
    fill_rect(canvas, x - 6, 89, 13, 1, RAMPS[3][5]);
    for (std::int32_t k = 0; k < drop; ++k) put_pixel(canvas, x, 94 + k, k % 2 == 0 ? RAMPS[7][4] : RAMPS[7][2]);
    if (active) {
        // The chain's last pixel is at row 93 + drop, and the wheel's centre sits its radius of 6
        // below 94 + d, so chain and load stay joined at every height.
        gear_wheel(canvas, t, d + 100.0f, 6.0f, 8, 0.0f, gear);
    } else {
        fill_rect(canvas, x - 1, drop + 94, 3, 4, RAMPS[7][4]);
    }
}

void welding(Canvas& canvas, float phase) {
    const std::int32_t f = trunc_i(12.0f * phase);
    // Steps 2, 5, 8 and 11 of the twelve in a loop stay dark, so the arc flickers. The step number
    // also feeds the hashes: sparks jump at each lit step yet repeat exactly in the next loop.
    if (f % 3 == 2) return;
    shaded_ellipse(canvas, 98.0f, 124.0f, 2.6f, 2.6f, RAMPS[8], 0.4f);
    const auto frame = static_cast<std::uint32_t>(f);
    for (std::uint32_t k = 0; k < 7; ++k) {
        const float a = TAU * hash01(508, k, frame);
        const float r = 3.0f + 9.0f * hash01(509, k, frame);
        put_pixel(canvas, trunc_i(98.0f + r * cos(a)), trunc_i(124.0f + r * sin(a)), RAMPS[8][5]);
    }
}

void clerestory_windows(Canvas& canvas) {
    for (std::int32_t x = 80; x <= 151; ++x) {
        // Columns 80 to 151 hold eight windows of nine columns, seven of glass and then two of
        // frame.
        if ((x - 80) % 9 >= 7) {
            fill_rect(canvas, x, 22, 1, 10, RAMPS[6][2]);
            continue;
        }
        put_pixel(canvas, x, 22, RAMPS[6][2]);
        put_pixel(canvas, x, 23, RAMPS[8][4]);
        fill_rect(canvas, x, 24, 1, 6, RAMPS[8][3]);
        put_pixel(canvas, x, 30, RAMPS[8][2]);
        put_pixel(canvas, x, 31, RAMPS[6][2]);
    }
}

}  // namespace

void paint_assembly(Canvas& canvas, std::uint32_t state, float phase) {
    const Ramp& gear = item_ramp(mine_sim::Item::Gear);
    const bool active = state != 0;

    plank_wall(canvas, 10, 66, 212, 98, 501, 0.1f);
    plank(canvas, 10, 62, 8, 102, 512, false);
    plank(canvas, 214, 62, 8, 102, 716, false);
    hall(canvas);
    plank(canvas, 48, 72, 136, 7, 504, true);
    plank(canvas, 48, 78, 7, 86, 553, false);
    plank(canvas, 177, 78, 7, 86, 682, false);
    door_leaf(canvas, 20, 527);
    door_leaf(canvas, 185, 692);
    crane(canvas, active, phase, gear);
    if (active) {
        Canvas drill(112, 64);
        paint_drill(drill, 0, 0.0f);
        // Placed after the crane so that the drill covers the lowered gear where they overlap; the
        // sill plank painted next hides its lowest two rows, 158 and 159.
        blit(canvas, drill, 62, 96);
        welding(canvas, phase);
    }
    plank(canvas, 66, 158, 100, 5, 510, true);
    roof_shingles(canvas, 10, 10, 86, 146, 74, 158, RAMPS[10], 511);
    clerestory_windows(canvas);
    roof_shingles(canvas, 32, 30, 44, 188, 2, 230, RAMPS[10], 512);
    // A seventh of a turn is two teeth of 14, so the loop restarts without a jump. This wheel
    // needs bit 0, while the crane, drill and sparks follow any nonzero state.
    gear_wheel(canvas, 116.0f, 54.0f, 15.0f, 14, (state & 1u) != 0 ? (TAU * phase) / 7.0f : 0.0f, gear);
    hanging_lantern(canvas, 191, 91);
    masonry(canvas, 4, 164, 224, 4, 513, 0.06f);
}

}  // namespace korvalde::art::works
