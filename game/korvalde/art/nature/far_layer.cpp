/*
 * Paints a distant mountain range that wraps around horizontally. A first pass stores ridge height
 * and strata noise per column; the second fills each column from the ridge down, combining slope
 * light, strata, snow and dithering before fading to haze. The second pass reads neighbouring
 * columns, so the first must be complete before it begins.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "game/korvalde/art/nature/sky.hpp"
#include "game/korvalde/art/art_math.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::nature {
namespace {

namespace num = mine_sim::num;
using art::trunc_i;

constexpr std::array<Octave, 4> FIRST_RANGE = {{{9, 130.0f}, {27, 52.0f}, {83, 18.0f}, {240, 5.0f}}};
constexpr std::array<Octave, 4> SECOND_RANGE = {{{7, 100.0f}, {23, 46.0f}, {71, 14.0f}, {211, 5.0f}}};
constexpr std::array<Octave, 2> STRATA = {{{40, 1.0f}, {97, 0.6f}}};

// Wraps any column into the layer, so column(-1) is the last one. This is what lets the slope and
// strata samples cross the edges.
std::size_t column(std::int32_t x) { return static_cast<std::size_t>(num::floor_mod(x, LAYER_WIDTH)); }

}  // namespace

Canvas paint_far_layer(std::uint32_t seed, bool second) {
    const std::span<const Octave> octaves = second ? std::span<const Octave>(SECOND_RANGE) : FIRST_RANGE;
    const Ramp& ramp = FAR_RAMPS[second ? 1 : 0];
    const std::uint32_t haze = ramp[3];
    Canvas c(LAYER_WIDTH, FAR_LAYER_HEIGHT);

    // Both noises depend on the column only, so each is sampled once per column.
    std::vector<float> top(LAYER_WIDTH);
    std::vector<float> strata(LAYER_WIDTH);
    for (std::int32_t x = 0; x < LAYER_WIDTH; ++x) {
        top[column(x)] = 240.0f - ridge_noise(seed, x, octaves, 4);
        // 1.6 is the sum of the STRATA weights 1.0 and 0.6, so it must change with them.
        strata[column(x)] = ridge_noise(seed ^ 0x4du, x, STRATA, 2) / 1.6f;
    }

    for (std::int32_t x = 0; x < LAYER_WIDTH; ++x) {
        const float line = top[column(x)];
        const float snow_loss = 0.55f * std::max(line - 90.0f, 0.0f);  // lower summits carry less snow
        for (std::int32_t y = std::max(trunc_i(line), 0); y < FAR_LAYER_HEIGHT; ++y) {
            const float t = static_cast<float>(y) - line;
            // Faces rising to the right are lit; the sample pair drifts right with depth.
            const std::int32_t s1 = trunc_i(0.16f * t);
            // A smaller top value is a higher ridge: if the right sample is 10 rows higher, v
            // rises by 0.16 to 0.62.
            float v = 0.46f - 0.016f * (top[column(x + 5 + s1)] - top[column(x - 5 + s1)]);
            // Strata bands slanting down to the left.
            const std::int32_t s2 = trunc_i(0.55f * t);
            const float na = strata[column(x + s2)];
            const float nb = strata[column(x + 4 + s2)];
            v = v + 2.6f * (nb - na);
            // With na = 0.5, snow reaches 40 rows below a ridge at row 90 or above, but only 18
            // rows when the ridge is at row 130.
            if (t < (na - 0.4f) * 60.0f + 34.0f - snow_loss) {
                v = v > 0.46f ? 0.95f : 0.72f;
            } else {
                v = std::clamp(v, 0.12f, 0.7f);
            }
            const std::uint32_t colour =
                dither_shade(ramp, v, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            // Half haze at 105 rows below the ridge, capped at 0.75 from 157.5 rows, so some of
            // the shading stays visible.
            const float f = std::min(std::max(t / 210.0f, 0.0f), 0.75f);
            put_pixel(c, x, y, lerp_rgb(colour, haze, f));
        }
    }
    return c;
}

}  // namespace korvalde::art::nature
