// The sky's backdrop layers and their noises: seamless over 1280 columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/nature/sky.hpp"
#include "game/korvalde/art/ramps.hpp"

namespace korvalde::art::nature {
namespace {

// Each octave is a cell count across the layer's width and an amplitude. A whole number of cells
// is what lets the noise repeat after 1280 columns.
constexpr std::array<Octave, 4> FAR_A = {{{9, 130.0f}, {27, 52.0f}, {83, 18.0f}, {240, 5.0f}}};
constexpr std::array<Octave, 4> FAR_B = {{{7, 100.0f}, {23, 46.0f}, {71, 14.0f}, {211, 5.0f}}};
constexpr std::array<Octave, 2> NEAR_A = {{{6, 64.0f}, {17, 22.0f}}};
constexpr std::array<Octave, 2> STRATA = {{{40, 1.0f}, {97, 0.6f}}};

// The name is also read as data: its first letter tells far from near, and character 5, the last
// digit, picks the ridge bound.
struct Layer {
    const char* name;
    Canvas canvas;
};

const std::vector<Layer>& layers() {
    // Painted once on first use and shared by the tests. The order matters: HighSummitsWearSnow
    // takes entries 0 and 1 as the far layers and pairs them with FAR_RAMPS by index.
    static const std::vector<Layer> all = {
        {"far 11", paint_far_layer(11, false)},
        {"far 12", paint_far_layer(12, true)},
        {"near 13", paint_near_layer(13, false)},
        {"near 14", paint_near_layer(14, true)},
    };
    return all;
}

// The first painted row of each column (the height when the column is empty).
std::vector<std::int32_t> silhouette(const Canvas& c) {
    std::vector<std::int32_t> rows(static_cast<std::size_t>(c.width), c.height);
    for (std::int32_t x = 0; x < c.width; ++x) {
        for (std::int32_t y = 0; y < c.height; ++y) {
            if (is_visible(get_pixel(c, x, y))) {
                rows[static_cast<std::size_t>(x)] = y;
                break;
            }
        }
    }
    return rows;
}

TEST(RidgeNoise, SixCellOctave) {
    const Octave six[] = {{6, 1.0f}};
    for (const std::uint32_t seed : {3u, 11u, 77u}) {
        // At column 0 the noise equals the hash of cell 0 exactly; a whole width away rounding may
        // differ, hence the looser float comparison.
        const float at0 = ridge_noise(seed, 0, six, 1);
        EXPECT_FLOAT_EQ(ridge_noise(seed, 1280, six, 1), at0) << seed;
        EXPECT_FLOAT_EQ(ridge_noise(seed, -1280, six, 1), at0) << seed;
        EXPECT_EQ(at0, hash01(seed, 0));
        const float a = hash01(seed, 0);
        const float b = hash01(seed, 1);
        // A cell is 1280 / 6 = 213.3 columns wide, so column 106 lies about halfway between the
        // first two hashes and must not leave their range.
        const float mid = ridge_noise(seed, 106, six, 1);
        EXPECT_GE(mid, std::min(a, b)) << seed;
        EXPECT_LE(mid, std::max(a, b)) << seed;
    }
}

TEST(RidgeNoise, RepeatsOverTheWidthOnBothSidesOfZero) {
    struct Case {
        std::span<const Octave> octaves;
        float sum;
    };
    // Each sum adds up the amplitudes, 130 + 52 + 18 + 5 = 205 for FAR_A, and is the highest value
    // the noise may reach.
    const Case cases[] = {{FAR_A, 205.0f}, {FAR_B, 165.0f}, {NEAR_A, 86.0f}, {STRATA, 1.6f}};
    for (const Case& c : cases) {
        for (std::int32_t x = -2600; x <= 2600; x += 7) {
            const float v = ridge_noise(12, x, c.octaves, 4);
            EXPECT_GE(v, 0.0f) << x;
            EXPECT_LE(v, c.sum) << x;
            // Only the rounding of 1280 / cells separates the copies.
            EXPECT_NEAR(ridge_noise(12, x + 1280, c.octaves, 4), v, 1e-5f * c.sum * 100.0f) << x;
            // The tolerance comes to a thousandth of the sum, 0.205 for FAR_A.
            EXPECT_NEAR(ridge_noise(12, x - 1280, c.octaves, 4), v, 1e-5f * c.sum * 100.0f) << x;
        }
    }
    // Beyond the list's length nothing more is added.
    EXPECT_EQ(ridge_noise(5, 333, NEAR_A, 4), ridge_noise(5, 333, NEAR_A, 2));
    // The count caps the octaves as well: 3 leaves out the last of FAR_A's four.
    EXPECT_NE(ridge_noise(5, 333, FAR_A, 3), ridge_noise(5, 333, FAR_A, 4));
}

TEST(HillNoise, RepeatsAndContinuesAcrossTheSeam) {
    for (const std::int32_t y : {0, 57, 120, 239}) {
        for (std::int32_t x = -40; x < 1320; ++x) {
            // The copies must be exactly equal here, with no tolerance for rounding; columns -40
            // to 1319 cross the seams at 0 and 1280.
            ASSERT_EQ(hill_noise(17, x + 1280, y), hill_noise(17, x, y)) << x << " " << y;
        }
    }
    // Column 1279 steps into the next copy's column 0 no more steeply than any two
    // neighbouring columns inside the layer.
    float inside = 0.0f;
    float seam = 0.0f;
    for (std::int32_t y = 0; y < NEAR_LAYER_HEIGHT; ++y) {
        for (std::int32_t x = 0; x < LAYER_WIDTH - 1; ++x) {
            inside = std::max(inside, std::fabs(hill_noise(17, x + 1, y) - hill_noise(17, x, y)));
        }
        // Column 1280 is column 0 of the next copy, a step the loop above leaves out. Both maxima
        // run over all rows, so the seam is held to the steepest step found anywhere inside.
        seam = std::max(seam, std::fabs(hill_noise(17, LAYER_WIDTH, y) - hill_noise(17, LAYER_WIDTH - 1, y)));
    }
    EXPECT_LE(seam, inside);
}

TEST(SkyLayers, SizesSolidColumnsAndRidgeBounds) {
    for (const Layer& layer : layers()) {
        const Canvas& c = layer.canvas;
        const bool far = layer.name[0] == 'f';
        ASSERT_EQ(c.width, 1280) << layer.name;
        ASSERT_EQ(c.height, far ? 300 : 240) << layer.name;
        const std::vector<std::int32_t> top = silhouette(c);
        for (std::int32_t x = 0; x < c.width; ++x) {
            const std::int32_t first = top[static_cast<std::size_t>(x)];
            // Transparent above the line, solid from it (the near hills: from the lowest
            // ground line; trees above it leave gaps between their tiers) to the bottom.
            for (std::int32_t y = far ? first : 156; y < c.height; ++y) {
                ASSERT_TRUE(is_solid(get_pixel(c, x, y))) << layer.name << " " << x << "," << y;
            }
            if (far) {
                // The bounds equal 240 less the octave sums: 240 - 205 = 35 with FAR_A and 240 -
                // 165 = 75 with FAR_B.
                EXPECT_GE(first, layer.name[5] == '1' ? 35 : 75) << layer.name << " " << x;
                EXPECT_LE(first, 240) << layer.name << " " << x;
            } else {
                EXPECT_LE(first, 156) << layer.name << " " << x;
            }
        }
    }
}

TEST(SkyLayers, ColumnZeroContinuesColumn1279) {
    for (const Layer& layer : layers()) {
        const std::vector<std::int32_t> top = silhouette(layer.canvas);
        std::int32_t inside = 0;
        for (std::size_t x = 0; x + 1 < top.size(); ++x) inside = std::max(inside, std::abs(top[x + 1] - top[x]));
        // Side by side, the last and first columns may differ by no more than the largest step
        // between neighbours inside the layer.
        EXPECT_LE(std::abs(top.front() - top.back()), inside) << layer.name;
    }
}

TEST(SkyLayers, HighSummitsWearSnow) {
    // A line above row 108 leaves its top pixel in the snow band.
    for (std::size_t k = 0; k < 2; ++k) {
        const Canvas& c = layers()[k].canvas;
        const std::vector<std::int32_t> top = silhouette(c);
        std::size_t high = 0;
        for (std::int32_t x = 0; x < c.width; ++x) {
            const std::int32_t first = top[static_cast<std::size_t>(x)];
            if (first > 107) continue;
            ++high;
            const std::uint32_t w = get_pixel(c, x, first) & 0xffffffu;
            EXPECT_TRUE(w == FAR_RAMPS[k][5].word() || w == FAR_RAMPS[k][4].word()) << k << " " << x;
        }
        // Without this count the loop would also pass when no column rises high enough to be
        // checked.
        EXPECT_GT(high, 50u) << k;
    }
}

}  // namespace
}  // namespace korvalde::art::nature
