// The Forge: a hearth under a brick chimney, a trip hammer over an anvil, a quench barrel
// and a rack of tools under a copper roof.
#include <algorithm>
#include <array>

#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/works/brick_value.hpp"
#include "game/korvalde/art/works/parts.hpp"
#include "game/korvalde/art/works/pictures.hpp"

namespace korvalde::art::works {
namespace {

using mine_sim::num::cos;
using mine_sim::num::sin;

// The hammer's stroke at a drive phase: two blows per working loop.
struct Stroke {
    float s;     // position within the stroke, 0..1
    // Runs from 84 when fully raised to 105 at rest, since y grows downward.
    float head;  // y of the head end of the helve
};

Stroke stroke_at(float drive) {
    const float twice = 2.0f * drive;
    const float s = frac_trunc(twice);
    // A slow even rise until s = 0.7, a fall that ends at 0.82, then rest until the next stroke. A
    // drive of 0.38 gives s = 0.76, a lift of 0.5 and a head at 94.5; a drive of 0 gives the rest
    // position.
    const float lift = s < 0.7f ? s / 0.7f : 1.0f - std::min((s - 0.7f) / 0.12f, 1.0f);
    return {s, 105.0f - 21.0f * lift};
}

// The wood pulled 45 % of the way toward this near-black red.
constexpr Rgb WALL_DARK = hex(0x120c10);

void back_wall(Canvas& canvas) {
    for (std::int32_t y = 62; y <= 139; ++y) {
        for (std::int32_t x = 12; x <= 157; ++x) {
            const float v = 0.22f + 0.2f * (fbm2(301, static_cast<float>(x) / 9.0f, static_cast<float>(y) / 9.0f) - 0.5f);
            put_pixel(canvas, x, y, lerp_rgb(ramp_shade(RAMPS[6], v), WALL_DARK, 0.45f));
        }
    }
}

void tools(Canvas& canvas) {
    constexpr std::array<std::int32_t, 5> xs = {90, 100, 111, 124, 136};
    for (std::size_t k = 0; k < xs.size(); ++k) {
        fill_rect(canvas, xs[k], 81, 2, 13, RAMPS[6][4]);
        // Tool heads alternate between the lower and upper end of their handles.
        fill_rect(canvas, xs[k] - 2, k % 2 == 0 ? 92 : 84, 6, 4, RAMPS[7][3]);
    }
}

void chimney(Canvas& canvas) {
    for (std::int32_t y = 4; y <= 91; ++y) {
        // The stack is straight down to row 66, then flares into a hood about 19.5 pixels to each
        // side at row 91.
        const float hw = y < 66 ? 11.0f : 11.0f + 0.34f * static_cast<float>(y - 66);
        for (std::int32_t x = trunc_i(35.0f - hw); x <= trunc_i(35.0f + hw); ++x) {
            // Subtracted from the brick value, this brightens the left edge by 0.08 and darkens
            // the right by 0.16. Dividing by hw keeps that range the same as the stack widens.
            const float light = 0.12f * (static_cast<float>(x - 35) / hw) + 0.04f;
            put_pixel(canvas, x, y, ramp_shade(RAMPS[9], brick_value(304, x, y) - light));
        }
    }
}

void anvil(Canvas& canvas) {
    const Ramp& steel = RAMPS[7];
    fill_rect(canvas, 74, 112, 32, 5, steel[4]);
    fill_rect(canvas, 74, 112, 32, 1, steel[5]);
    fill_rect(canvas, 70, 113, 5, 2, steel[3]);
    fill_rect(canvas, 83, 117, 14, 4, steel[2]);
    fill_rect(canvas, 79, 121, 22, 3, steel[3]);
}

void hammer(Canvas& canvas, const Stroke& stroke, bool glowing) {
    const Ramp& steel = RAMPS[7];
    shaded_limb(canvas, 146.0f, 106.0f, 90.0f, stroke.head, 5.0f, 5.0f, RAMPS[6], 0.08f);
    const std::int32_t e = trunc_i(stroke.head);
    fill_rect(canvas, 83, e - 7, 15, 13, steel[3]);
    fill_rect(canvas, 83, e - 7, 15, 2, steel[5]);
    fill_rect(canvas, 83, e + 4, 15, 2, steel[1]);
    // Painted after the head so it stays visible under it. At rest the head fills rows 98 to 110,
    // and this piece takes rows 110 and 111, directly on the anvil's top at 112.
    fill_rect(canvas, 86, 110, 10, 2, glowing ? RAMPS[8][4] : steel[2]);
}

void sparks(Canvas& canvas, float s) {
    // The caller passes s above 0.8, so t runs from 0 to 1 over the rest of the stroke. At s =
    // 0.9, t is 0.5: the colour has just dimmed and the sparks have dropped by 2 pixels.
    const float t = (s - 0.8f) / 0.2f;
    const std::uint32_t colour = t < 0.5f ? RAMPS[8][5] : RAMPS[8][3];
    const float drop = 8.0f * (t * t);
    for (std::uint32_t i = 0; i < 12; ++i) {
        // Negative angles point up the canvas, so the sparks form a fan above the anvil. The
        // hashes take only the spark's index, so every blow throws the same fan.
        const float a = -PI * (0.05f + 0.9f * hash01(306, i, 0));
        const float r = 5.0f + t * (10.0f + 16.0f * hash01(306, i, 1));
        put_pixel(canvas, trunc_i(r * cos(a) + 91.0f), trunc_i((r * sin(a) + 110.0f) + drop), colour);
    }
}

void quench_barrel(Canvas& canvas) {
    for (std::int32_t k = 0; k <= 19; ++k) {
        const float q = static_cast<float>(k - 10) / 10.0f;
        // The half-width swells from 7 at the top to 8.6 at k = 10. After truncation that is one
        // extra pixel on each side for rows 4 to 16.
        const float hw = 7.0f + 1.6f * (1.0f - q * q);
        const Ramp& ramp = (k == 4 || k == 15) ? RAMPS[7] : RAMPS[6];
        const std::int32_t reach = trunc_i(hw);
        for (std::int32_t u = -reach; u <= reach; ++u) {
            put_pixel(canvas, 119 + u, 120 + k, ramp_shade(ramp, 0.54f - 0.28f * (static_cast<float>(u) / hw)));
        }
    }
    fill_rect(canvas, 113, 120, 13, 2, RAMPS[1][4]);
}

// The stack stands in front of the ridge and the upper shingles.
void roof_behind_chimney(Canvas& canvas) {
    // The copy must be taken before the shingles go on, and after the chimney and its cap are
    // painted.
    const auto saved = region_pixels(canvas, 24, 0, 47, 62);
    roof_shingles(canvas, 34, 28, 40, 142, 2, 166, RAMPS[11], 311);
    for (const auto& px : saved) {
        // Only rows down to 45 are put back, so the roof covers the stack below that. Blank pixels
        // are skipped because restoring them would cut holes in the shingles.
        if (px.y <= 45 && (px.word >> 24) != 0) canvas.pixels[static_cast<std::size_t>(px.y * canvas.width + px.x)] = px.word;
    }
}

}  // namespace

void paint_forge(Canvas& canvas, std::uint32_t state, float phase) {
    // With bit 0 clear the drive stays 0, which rests the hammer, stops the gear and rules out
    // sparks, as s is then 0. The glow of the workpiece follows any nonzero state instead.
    const float drive = (state & 1u) != 0 ? phase : 0.0f;
    const Stroke stroke = stroke_at(drive);

    back_wall(canvas);
    plank(canvas, 84, 78, 62, 3, 302, true);
    tools(canvas);
    masonry(canvas, 14, 104, 44, 36, 303, 0.02f);
    chimney(canvas);
    fill_rect(canvas, 22, 3, 27, 4, RAMPS[9][4]);
    fill_rect(canvas, 13, 92, 45, 3, RAMPS[7][2]);
    firebox(canvas, 18, 95, 36, 11, state, phase);
    plank(canvas, 80, 124, 20, 16, 305, false);
    anvil(canvas);
    hammer(canvas, stroke, state != 0);
    if (state != 0 && stroke.s > 0.8f) sparks(canvas, stroke.s);
    plank(canvas, 142, 96, 8, 44, 307, false);
    // A sixth of a turn is two teeth of 12, one for each blow in the loop.
    gear_wheel(canvas, 146.0f, 118.0f, 12.0f, 12, (TAU * drive) / 6.0f, RAMPS[7]);
    quench_barrel(canvas);
    plank(canvas, 60, 58, 7, 82, 370, false);
    plank(canvas, 152, 58, 7, 82, 462, false);
    roof_behind_chimney(canvas);
    masonry(canvas, 4, 140, 160, 4, 312, 0.06f);
}

}  // namespace korvalde::art::works
