/*
 * Paints one tuft of eleven hashed blades from the bottom row upward, with blooms on the taller
 * blades of flowering variants. The picture depends on the variant alone.
 */
#include <array>

#include "game/korvalde/art/nature/plants.hpp"
#include "game/korvalde/art/art_math.hpp"

namespace korvalde::art::nature {

Canvas grass_picture(std::uint32_t variant) {
    using art::trunc_i;
    const std::uint32_t s = variant + 500u;
    const Ramp& blade_ramp = RAMPS[row::LEAF];
    const bool flowering = s % 3u == 0u;
    // Dividing by 3 steps the colour once per flowering variant: variant 1 gives s = 501, which
    // flowers in colour 167 % 3 = 2.
    const Rgb petals = FLOWER_COLOURS[(s / 3u) % 3u];
    Canvas c(32, 24);
    for (std::uint32_t k = 0; k < 11; ++k) {
        const float u = 7.0f + 13.0f * hash01(s, k, 1);
        const float t = 4.0f + 24.0f * hash01(s, k);
        const float o = 8.0f * (hash01(s, k, 2) - 0.5f);
        // One pixel wide, curving sideways and lighter toward the tip.
        const std::int32_t height = trunc_i(u);
        for (std::int32_t j = 0; j < height; ++j) {
            const float p = static_cast<float>(j) / u;
            put_pixel(c, trunc_i(o * (p * p) + t), 23 - j, ramp_shade(blade_ramp, 0.2f + 0.62f * p));
        }
        if (flowering && u > 15.0f) {
            // At the tip p is close to 1, so the bend is close to o and t + o is the tip's column.
            const std::int32_t fx = trunc_i(t + o);
            fill_rect(c, fx - 1, 22 - height, 3, 2, petals);
            put_pixel(c, fx, 23 - height, FLOWER_CENTRE);
        }
    }
    return c;
}

}  // namespace korvalde::art::nature
