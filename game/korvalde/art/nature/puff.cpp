/*
 * Paints a small white puff in two flat alpha levels, a core and a fringe, with noise breaking up
 * its round edge.
 */
#include "game/korvalde/art/nature/clouds.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::nature {

Canvas paint_puff() {
    constexpr std::uint32_t WHITE = 0xffffffu;
    Canvas c(16, 16);
    for (std::int32_t i = 0; i < 16; ++i) {
        const float di = static_cast<float>(i) - 7.5f;
        for (std::int32_t j = 0; j < 16; ++j) {
            const float dj = static_cast<float>(j) - 7.5f;
            const float centre = mine_sim::num::sqrt(dj * dj + di * di);
            // Noise of 0.5 leaves the distance unchanged: 6 pixels from the centre gives e = 0.8,
            // which is fringe. Lower noise pulls the core outward, higher noise cuts into it.
            const float e = centre / 7.5f + 0.7f * (fbm2(5, static_cast<float>(j) / 3.0f, static_cast<float>(i) / 3.0f) - 0.5f);
            const std::uint32_t alpha = e < 0.55f ? PUFF_CORE_ALPHA : (e < 0.95f ? PUFF_FRINGE_ALPHA : 0u);
            if (alpha == 0) continue;
            c.pixels[static_cast<std::size_t>(i) * 16u + static_cast<std::size_t>(j)] = WHITE | (alpha << 24);
        }
    }
    return c;
}

}  // namespace korvalde::art::nature
