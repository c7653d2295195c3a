/*
 * Paints a cloud as the union of sixteen puffs whose size and height come from hashes of the
 * index. Each pixel is tested against every puff, takes the highest shade among those covering it,
 * is darkened towards the base and dithered. The puffs must all be placed before the pixel loop
 * starts.
 */
#include <algorithm>
#include <array>

#include "game/korvalde/art/nature/clouds.hpp"
#include "game/korvalde/art/art_math.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::nature {
namespace {

namespace num = mine_sim::num;

constexpr std::uint32_t PUFFS = 16;
constexpr std::int32_t PAINTED_ROWS = 78;

struct Puff {
    float x;
    float y;
    float r;
};

std::uint32_t seed_of(std::uint32_t index) { return index + 100u; }

}  // namespace

std::int32_t cloud_width(std::uint32_t index) {
    // Indices 0, 1 and 2 have seeds 100, 101 and 102, giving widths 320, 384 and 256.
    return 256 + 64 * static_cast<std::int32_t>(seed_of(index) % 3u);
}

Canvas cloud_picture(std::uint32_t index) {
    const std::uint32_t h = seed_of(index);
    const std::int32_t width = cloud_width(index);
    const auto w = static_cast<float>(width);
    Canvas c(width, CLOUD_HEIGHT);

    // Left to right, largest in the middle, each resting on row 72.
    std::array<Puff, PUFFS> puffs;
    for (std::uint32_t k = 0; k < PUFFS; ++k) {
        // 0.0625 is 1 / PUFFS and must change with it. The half step keeps o between 1/32 and
        // 31/32, so the sine stays positive for the power below.
        const float o = (static_cast<float>(k) + 0.5f) * 0.0625f;
        const float e = num::pow(num::sin(o * art::PI), 0.7f);
        const float r = (14.0f + 17.0f * hash01(h, k)) * e + 4.0f;
        puffs[k] = Puff{o * (w - 40.0f) + 20.0f, 72.0f - (0.5f + 0.6f * hash01(h, k, 1)) * r, r};
    }

    for (std::int32_t j = 0; j < PAINTED_ROWS; ++j) {
        const auto fj = static_cast<float>(j);
        // Darkening starts below row 62 and reaches its full 0.35 at row 76.
        const float bottom = 0.35f * num::clamp01((fj - 62.0f) / 14.0f);
        for (std::int32_t x = 0; x < width; ++x) {
            const auto fx = static_cast<float>(x);
            const float n = 0.5f * (fbm2(h ^ 3u, fx / 9.0f, fj / 7.0f) - 0.5f);
            bool covered = false;
            float best = 0.0f;
            for (const Puff& p : puffs) {
                const float dx = (fx - p.x) / (1.25f * p.r);
                const float dy = (fj - p.y) / p.r;
                // Flattened undersides.
                const float q = dy > 0.0f ? 1.6f * (dy * dy) : dy * dy;
                if (!(n + 1.0f > dx * dx + q)) continue;
                const float value = 0.6f - 0.34f * dy - 0.16f * dx + 0.3f * n;
                // The flag is needed because a shade can be negative, so best = 0 cannot stand for
                // "none yet". Taking the maximum makes the order of the puffs irrelevant.
                best = covered ? std::max(best, value) : value;
                covered = true;
            }
            if (!covered) continue;
            const std::uint32_t colour = dither_shade(CLOUD_RAMP, best - bottom, static_cast<std::uint32_t>(x),
                                                      static_cast<std::uint32_t>(j));
            // Written directly because put_pixel would force alpha to 255; the loop bounds keep
            // the index in range.
            c.pixels[static_cast<std::size_t>(j) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                colour | (CLOUD_ALPHA << 24);
        }
    }
    return c;
}

}  // namespace korvalde::art::nature
