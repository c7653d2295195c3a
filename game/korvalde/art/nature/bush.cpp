/*
 * Paints a low bush as seven overlapping leaf clumps from left to right, each covering the ones
 * before it. Shape and shade come from hashes and noise seeded by the variant, so the result is
 * repeatable.
 */
#include <algorithm>

#include "game/korvalde/art/nature/plants.hpp"
#include "game/korvalde/art/art_math.hpp"

namespace korvalde::art::nature {

Canvas bush_picture(std::uint32_t variant) {
    using art::trunc_i;
    const std::uint32_t s = variant + 400u;
    const bool berries = variant % 2u == 0u;
    const Ramp& leaves = RAMPS[row::LEAF];
    Canvas c(48, 32);
    for (std::uint32_t k = 0; k < 7; ++k) {
        const float r = 6.0f + 4.5f * hash01(s, k, 1);
        // Centres run from 9 to 39 in steps of 5.
        const auto cx = static_cast<float>(9 + 5 * k);
        const float cy = 33.0f - (0.7f + 0.6f * hash01(s, k, 2)) * r;
        // Round above the centre, straight-sided below it down to the ground.
        const std::int32_t x0 = std::max(trunc_i(cx - r), 0);
        const std::int32_t x1 = std::min(trunc_i(cx + r), c.width - 1);
        for (std::int32_t Y = trunc_i(cy - r); Y <= 31; ++Y) {
            const auto fy = static_cast<float>(Y);
            const float F = (fy - cy) / r;
            // Below the centre F is positive and up becomes 0, so only the horizontal distance
            // limits the clump there.
            const float up = std::min(F, 0.0f);
            const float G = up * up;
            for (std::int32_t X = x0; X <= x1; ++X) {
                const auto fx = static_cast<float>(X);
                // The noise doesn't depend on k, so overlapping clumps share one continuous
                // texture.
                const float n = fbm2(s ^ 5u, fx / 2.3f, 0.5f * fy) - 0.5f;
                const float I = (fx - cx) / r;
                if (!(n + 0.8f > I * I + G)) continue;
                const float v = 0.42f - 0.2f * F - 0.1f * I + 0.6f * n;
                // Depends on the position alone, so a berry survives when a later clump repaints
                // its pixel.
                const bool berry =
                    berries && hash01(s ^ 6u, static_cast<std::uint32_t>(X), static_cast<std::uint32_t>(Y)) > 0.988f;
                put_pixel(c, X, Y, berry ? BERRY.word() : ramp_shade(leaves, v));
            }
        }
    }
    return c;
}

}  // namespace korvalde::art::nature
