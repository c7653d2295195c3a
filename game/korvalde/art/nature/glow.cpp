#include <algorithm>

#include "game/korvalde/art/nature/clouds.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::nature {

Canvas paint_glow() {
    namespace num = mine_sim::num;
    constexpr std::uint32_t WHITE = 0xffffffu;
    Canvas c(128, 128);
    // Every pixel is white; only its alpha falls off, so filtering never darkens the rim.
    for (std::int32_t i = 0; i < 128; ++i) {
        const float di = static_cast<float>(i) - 63.5f;
        for (std::int32_t j = 0; j < 128; ++j) {
            const float dj = static_cast<float>(j) - 63.5f;
            const float d = num::sqrt(dj * dj + di * di) / 64.0f;
            const std::uint32_t alpha = num::sat_u8(255.0f * num::pow(1.0f - std::min(d, 1.0f), 2.4f));
            c.pixels[static_cast<std::size_t>(i) * 128u + static_cast<std::size_t>(j)] = WHITE | (alpha << 24);
        }
    }
    return c;
}

}  // namespace korvalde::art::nature
