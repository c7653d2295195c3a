/*
 * Turns joints and bends into shaded strokes for the miner views. bent_limb finds the middle joint
 * with bent_joint and draws two limbs that meet there, while helmet_dome fills its rows pixel by
 * pixel.
 */
#include "game/korvalde/art/people/figure.hpp"

#include <algorithm>

#include "game/korvalde/art/art_math.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::people {

namespace num = mine_sim::num;

Vec2 bent_joint(Vec2 r, Vec2 e, float k) {
    const float dx = e.x - r.x;
    const float dy = e.y - r.y;
    // The floor avoids a division by zero when both ends coincide; the joint is then simply the
    // midpoint.
    const float length = std::max(num::sqrt(dx * dx + dy * dy), 0.1f);
    const Vec2 mid = (r + e) / 2.0f;
    // A limb straight down from (0, 0) to (0, 10) with k = 2 bends at (-2, 5); a negative k bends
    // it right.
    return Vec2{mid.x + k * -dy / length, mid.y + k * dx / length};
}

void limb(Canvas& c, Vec2 a, Vec2 b, float w0, float w1, const Ramp& ramp, float bias) {
    shaded_limb(c, a.x, a.y, b.x, b.y, w0, w1, ramp, bias);
}

void bent_limb(Canvas& c, Vec2 r, Vec2 e, float k, float w0, float wj, float w1, const Ramp& ramp, float bias) {
    const Vec2 j = bent_joint(r, e, k);
    limb(c, r, j, w0, wj, ramp, bias);
    limb(c, j, e, wj, w1, ramp, bias);
}

void helmet_dome(Canvas& c, const Ramp& helmet, std::int32_t X, std::int32_t Y, float light) {
    for (std::int32_t i = -7; i <= -1; ++i) {
        const float fi = static_cast<float>(i) + 0.6f;
        // The half width follows an ellipse: the top row gets 2, so 5 pixels, and the lowest row
        // 6, so 13.
        const std::int32_t h = art::trunc_i(6.9f * num::sqrt(std::max(0.0f, 1.0f - fi * fi / 46.0f)));
        for (std::int32_t j = -h; j <= h; ++j) {
            const float v = light - 0.035f * static_cast<float>(j) - 0.06f * static_cast<float>(i + 4);
            put_pixel(c, X + j, Y + i, ramp_shade(helmet, v));
        }
    }
}

}  // namespace korvalde::art::people
