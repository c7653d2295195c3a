/*
 * Paints a leafy tree on a 128 x 192 canvas, with every choice derived from the variant through
 * hashes, so a variant repeats exactly. There is no depth buffer: later strokes cover earlier
 * ones, so the order of flares and branches, trunk, bark and then crown matters. The crown is a
 * set of shaded blobs whose edges and tones are broken up by noise.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "game/korvalde/art/nature/plants.hpp"
#include "game/korvalde/art/art_math.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::nature {
namespace {

namespace num = mine_sim::num;
using art::trunc_i;

constexpr std::uint32_t BLOBS = 19;

struct Blob {
    float x;
    float y;
    float r;
};

// Shared by the ramp choice and the picture, so both draw from the same hash sequence.
std::uint32_t seed_of(std::uint32_t variant) { return variant + 300u; }

}  // namespace

const Ramp& broadleaf_ramp(std::uint32_t variant) {
    return hash01(seed_of(variant), 0) > 0.66f ? AUTUMN_RAMP : LEAF_RAMP;
}

Canvas broadleaf_picture(std::uint32_t variant) {
    const std::uint32_t s = seed_of(variant);
    const Ramp& leaves = broadleaf_ramp(variant);
    const Ramp& wood = RAMPS[row::WOOD];
    Canvas c(128, 192);

    // A hash of 0.5 in both places gives a crown centre at row 85, no lean, and a trunk top at
    // (64, 119).
    const float cy = 114.0f - 58.0f * hash01(s, 1);
    const float lean = 14.0f * (hash01(s, 2) - 0.5f);
    const float tx = 64.0f + 0.6f * lean;
    const float ty = cy + 34.0f;

    // Root flares at the foot (only their upper half lies in the picture), branches
    // fanning from the trunk's top into the crown.
    for (std::int32_t t = 0; t <= 4; ++t) {
        const auto w = static_cast<float>(t - 2);
        shaded_limb(c, 62.0f + w, 193.0f, 64.0f + 4.5f * w, 193.0f, 4.0f, 2.0f, wood, -0.1f);
        shaded_limb(c, tx, ty, 64.0f + lean + 15.0f * w, cy + 5.0f * std::fabs(w), 6.0f, 2.0f, wood, -0.04f);
    }
    // Drawn after the branches so that it covers their lower ends.
    shaded_limb(c, 63.0f, 192.0f, tx, ty, 12.0f, 8.0f, wood, 0.0f);

    // Bark streaks start only on the trunk.
    for (std::int32_t y = trunc_i(ty); y <= 191; y += 3) {
        const std::int32_t x = 60 + trunc_i(8.0f * hash01(s, 9, static_cast<std::uint32_t>(y)));
        // Only the first pixel of a streak is tested; the two below follow unchecked, and
        // put_pixel drops those past row 191.
        if (!is_solid(get_pixel(c, x, y))) continue;
        for (std::int32_t k = 0; k < 3; ++k) put_pixel(c, x, y + k, BARK_STREAK);
    }

    // Crown blobs on a golden-angle spiral, lower ones first so higher ones cover them.
    std::array<Blob, BLOBS> blobs;
    for (std::uint32_t k = 0; k < BLOBS; ++k) {
        const auto kf = static_cast<float>(k);
        // The square root spreads the blobs evenly over the crown's area instead of crowding the
        // middle. The 19 must stay equal to BLOBS.
        const float spread = num::sqrt(kf / 19.0f);
        blobs[k] = Blob{64.0f + lean + 39.0f * spread * num::cos(2.399f * kf),
                        cy - 4.0f + 27.0f * spread * num::sin(2.399f * kf), 11.0f + 7.0f * hash01(s, 3, k)};
    }
    // The sorted position also seeds each blob's noise below, so a stable sort keeps ties, and
    // with them the picture, reproducible.
    std::stable_sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.y > b.y; });
    for (std::uint32_t order = 0; order < BLOBS; ++order) {
        const Blob& b = blobs[order];
        const std::int32_t y0 = std::max(trunc_i(b.y - b.r), 0);
        const std::int32_t y1 = std::min(trunc_i(b.y + b.r), c.height - 1);
        const std::int32_t x0 = std::max(trunc_i(b.x - b.r), 0);
        const std::int32_t x1 = std::min(trunc_i(b.x + b.r), c.width - 1);
        for (std::int32_t Y = y0; Y <= y1; ++Y) {
            const auto fy = static_cast<float>(Y);
            const float H = (fy - b.y) / b.r;
            for (std::int32_t X = x0; X <= x1; ++X) {
                const auto fx = static_cast<float>(X);
                const float I = (fx - b.x) / b.r;
                // The noise makes the edge ragged.
                const float J = fbm2(s ^ order, fx / 2.6f, fy / 2.2f) - 0.5f;
                // With J = 0 the edge lies at about 0.85 of the radius; J = 0.2 raises the limit
                // from 0.72 to 0.94.
                if (!(I * I + H * H <= 1.1f * J + 0.72f)) continue;
                const float v = 0.47f - 0.22f * H - 0.12f * I + 0.14f * (cy - fy) / 34.0f + 0.7f * J;
                put_pixel(c, X, Y, ramp_shade(leaves, v));
            }
        }
    }
    return c;
}

}  // namespace korvalde::art::nature
