/*
 * Builds the hilltop line first, then paints the hill body below it and the firs over the body.
 * ground_line turns ridge_noise into one row per column, and paint_near_layer uses those rows both
 * for the top of the body and for placing the trees. Columns outside the picture go through
 * column(), so the smoothing and the branches wrap and the two side edges meet.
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

struct Hills {
    std::array<Octave, 2> octaves;
    float tree_scale;
    std::int32_t tree_rows;
};

constexpr Hills FIRST_HILLS{{{{6, 64.0f}, {17, 22.0f}}}, 1.0f, 5};
constexpr Hills SECOND_HILLS{{{{5, 46.0f}, {13, 20.0f}}}, 1.55f, 4};

std::int32_t column(std::int32_t x) { return num::floor_mod(x, LAYER_WIDTH); }

// The ridge smoothed over 13 samples 6 pixels apart, one value per column.
std::vector<float> ground_line(std::uint32_t seed, const Hills& hills) {
    std::vector<float> ridge(LAYER_WIDTH);
    for (std::int32_t x = 0; x < LAYER_WIDTH; ++x) {
        ridge[static_cast<std::size_t>(x)] = ridge_noise(seed, x, hills.octaves, 2);
    }
    const auto r = [&ridge](std::int32_t x) { return ridge[static_cast<std::size_t>(column(x))]; };
    std::vector<float> ground(LAYER_WIDTH);
    for (std::int32_t x = 0; x < LAYER_WIDTH; ++x) {
        float sum = 0.0f;
        // Samples reach 36 columns to either side; r wraps them, so column 0 averages in columns
        // from the right edge.
        for (std::int32_t k = -6; k <= 5; ++k) sum = sum + r(x + 6 * k);
        sum = sum + r(x + 36);
        // Rows count downward, so a higher ridge gives a smaller row. The amplitudes of
        // FIRST_HILLS add up to 86, which keeps its ground between rows 70 and 156.
        ground[static_cast<std::size_t>(x)] = 156.0f - sum / 13.0f;
    }
    return ground;
}

}  // namespace

Canvas paint_near_layer(std::uint32_t seed, bool second) {
    const Hills& hills = second ? SECOND_HILLS : FIRST_HILLS;
    const Ramp& ramp = NEAR_RAMPS[second ? 1 : 0];
    const std::uint32_t haze = ramp[2];
    const std::vector<float> ground = ground_line(seed, hills);
    Canvas c(LAYER_WIDTH, NEAR_LAYER_HEIGHT);

    // The body fades toward the haze colour downward.
    for (std::int32_t x = 0; x < LAYER_WIDTH; ++x) {
        const std::int32_t r0 = trunc_i(ground[static_cast<std::size_t>(x)]);
        for (std::int32_t y = std::max(r0, 0); y < NEAR_LAYER_HEIGHT; ++y) {
            const float n = hill_noise(seed ^ 4u, x, y);
            const std::uint32_t colour = ramp_shade(ramp, 0.34f + 0.4f * (n - 0.5f));
            // Depth counts from the hilltop, not from the canvas top; the haze share stops growing
            // at 0.7, 130 rows down.
            const float f = 0.7f * num::clamp01(static_cast<float>(y - r0) / 130.0f);
            put_pixel(c, x, y, lerp_rgb(colour, haze, f));
        }
    }

    // Rows of firs of five stacked tiers, lit from the left; later rows stand lower on the
    // slope and darker. Trees past the right edge continue at the left.
    const float b = hills.tree_scale;
    for (std::int32_t row = 0; row < hills.tree_rows; ++row) {
        const auto rf = static_cast<float>(row);
        const auto ru = static_cast<std::uint32_t>(row);
        float p = 0.0f;
        // q numbers the trees for the hash while p walks the columns. Each step is at least 5 * b
        // pixels, so the loop ends.
        for (std::uint32_t q = 0; p < static_cast<float>(LAYER_WIDTH); ++q) {
            const std::int32_t X = trunc_i(p);
            const float h = b * (15.0f + 17.0f * hash01(seed ^ 6u, q, ru));
            // The foot stands 5 + 10 * row * b pixels below the ground line: 36 for row 2 of the
            // second hills.
            const std::int32_t top =
                trunc_i(ground[static_cast<std::size_t>(column(X))] + 10.0f * rf * b + 5.0f - h);
            const std::int32_t rows = trunc_i(h);
            for (std::int32_t i = 0; i < rows; ++i) {
                const std::int32_t y = top + i;
                if (y < 0 || y >= NEAR_LAYER_HEIGHT) continue;
                const float w = static_cast<float>(i) / h;
                // fr restarts at each fifth of the height, so the outline steps back in at every
                // tier. With h = 30 and w = 0.5, fr is 0.5, s is 4.05 and the row is 9 pixels
                // wide.
                const float fr = art::frac_trunc(5.0f * w);
                const float s = 0.27f * h * (0.25f * fr + 0.75f * w);
                const std::int32_t e = trunc_i(s);
                // The half width is 0 at the tip; the floor of 1 keeps the division below valid.
                const float A = std::max(s, 1.0f);
                for (std::int32_t j = -e; j <= e; ++j) {
                    const float v = 0.66f - 0.3f * w - 0.12f * fr - 0.035f * rf - 0.2f * static_cast<float>(j) / A;
                    put_pixel(c, column(X + j), y, ramp_shade(ramp, v));
                }
            }
            p += b * (5.0f + 11.0f * hash01(seed ^ 8u, q, ru));
        }
    }
    return c;
}

}  // namespace korvalde::art::nature
