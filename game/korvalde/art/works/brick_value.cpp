/*
 * Computes brick brightness from the seed and pixel position alone, so neighbouring shapes sharing
 * a seed continue one pattern. Each course is shifted by its own hashed offset, then tone per
 * brick, edge light and fine grain are added up.
 */
#include "game/korvalde/art/works/brick_value.hpp"

#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/ramps.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::works {

float brick_value(std::uint32_t seed, std::int32_t x, std::int32_t y) {
    namespace num = mine_sim::num;
    const std::int32_t course = floor_div(y, 8);
    // Floored division keeps courses regular above the origin: y = -1 is row 7 of course -1.
    const std::int32_t k = num::floor_mod(y, 8);
    const std::int32_t offset = num::sat_i32(14.0f * hash01(seed, static_cast<std::uint32_t>(course), 1));
    const std::int32_t q = x + offset;
    const std::int32_t m = num::floor_mod(q, 14);
    if (k == 7 || m == 0) return 0.1f;
    float edge = 0.0f;
    if (k == 0 || m == 1) {
        edge = 0.14f;
    } else if (k == 6 || m == 13) {
        edge = -0.12f;
    }
    const float tone =
        (hash01(seed, static_cast<std::uint32_t>(floor_div(q, 14)), static_cast<std::uint32_t>(course)) - 0.5f) * 0.26f;
    const float grain = (fbm2(seed ^ 5u, static_cast<float>(x) / 3.0f, static_cast<float>(y) / 3.0f) - 0.5f) * 0.2f;
    return 0.52f + tone + edge + grain;
}

}  // namespace korvalde::art::works
