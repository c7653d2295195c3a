/*
 * Paints a conifer on a 128 x 192 canvas: trunk and foot first, then needle tiers from the bottom
 * up, so each tier covers the top of the one below. conifer_shape fixes height, width and tier
 * count from the variant, and the painter calls it with the same seed, so both agree on the tree's
 * size.
 */
#include <algorithm>

#include "game/korvalde/art/nature/plants.hpp"
#include "game/korvalde/art/art_math.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::nature {
namespace {

namespace num = mine_sim::num;
using art::trunc_i;

std::uint32_t seed_of(std::uint32_t variant) { return variant + 200u; }

}  // namespace

ConiferShape conifer_shape(std::uint32_t variant) {
    const std::uint32_t s = seed_of(variant);
    // Hashes of 0.5 give height 160, half width 31.5 and 8 tiers.
    return ConiferShape{138.0f + 44.0f * hash01(s, 1), 27.0f + 9.0f * hash01(s, 2),
                        7 + trunc_i(3.0f * hash01(s, 3))};
}

Canvas conifer_picture(std::uint32_t variant) {
    const std::uint32_t s = seed_of(variant);
    const ConiferShape shape = conifer_shape(variant);
    const Ramp& wood = RAMPS[row::WOOD];
    Canvas c(128, 192);

    const float top = 192.0f - shape.height;
    shaded_limb(c, 64.0f, 192.0f, 64.0f, top + 20.0f, 8.0f, 2.0f, wood, -0.08f);
    shaded_ellipse(c, 64.0f, 192.0f, 7.0f, 4.0f, wood, -0.1f);

    const std::int32_t n = shape.tiers;
    const auto nf = static_cast<float>(n);
    const float foliage = shape.height - 26.0f;
    // For height 160 and 8 tiers, foliage is 134, tiers start 16.75 rows apart and each is 29.3
    // rows deep.
    const float rows_per_tier = 1.75f * foliage / nf;  // tiers overlap, so not rounded
    const std::int32_t rows = trunc_i(rows_per_tier);

    // The lowest, widest tier first; upper tiers cover the lower.
    for (std::int32_t tier = n - 1; tier >= 0; --tier) {
        const auto I = static_cast<float>(tier);
        // The 1 / nf term keeps the top tier from shrinking to the bare 6; the lowest tier reaches
        // 6 + half_width.
        const float W = 6.0f + shape.half_width * num::pow(1.0f / nf + I / nf, 0.85f);
        const float L = 7.0f * (hash01(s, 4, static_cast<std::uint32_t>(tier)) - 0.5f);
        const float M = top - 4.0f + foliage * I / nf;
        for (std::int32_t k = 0; k < rows; ++k) {
            const auto kf = static_cast<float>(k);
            // Runs from 0 at the tier's top to just under 1 at its hem.
            const float b = kf / rows_per_tier;
            const float O = num::pow(b, 0.8f);
            // Left and right edges use different noise seeds, so the outline is ragged and not
            // mirrored.
            const std::int32_t left =
                -trunc_i(9.0f * b * (fbm2(s ^ 5u, kf / 2.2f, 9.0f * I) - 0.5f) + O * W);
            const std::int32_t right = trunc_i(9.0f * b * (fbm2(s ^ 6u, kf / 2.2f, 9.0f * I) - 0.5f) + O * W);
            for (std::int32_t j = left; j <= right; ++j) {
                const auto jf = static_cast<float>(j);
                const float U = 64.0f + jf + L * b;  // lower rows lean further
                const float V = jf / W;
                const float Y = M + kf + 7.0f * (V * V);  // the tips droop
                const float z = fbm2(s ^ 7u, 3.0f * V + U / 4.2f, Y / 2.6f);
                // A ragged hem along the bottom of each tier.
                if (b > 0.78f && 0.36f + 1.3f * (b - 0.78f) > z) continue;
                const float v =
                    std::min(0.62f * (z - 0.5f) + 0.6f - 0.34f * b - 0.17f * V - 0.05f * I / nf, 0.97f);
                const std::uint32_t colour = ramp_shade(NEEDLE_RAMP, v);
                const std::int32_t px = trunc_i(U);
                const std::int32_t py = trunc_i(Y);
                put_pixel(c, px, py, colour);
                // Lean and droop can move a column's Y by slightly more than one between rows, so
                // truncation may skip a pixel; this second write fills it.
                put_pixel(c, px, py + 1, colour);
            }
        }
    }
    return c;
}

}  // namespace korvalde::art::nature
