/*
 * Checks the pattern tiles of 256 by 256 texels used to shade terrain: the noise under them wraps
 * at the tile edge, cell samples stay in range, and stored texels equal the values computed
 * directly. Three of the tests read the set returned by shared_patterns() and recompute values
 * beside it, so the seeds and parameters written here have to agree with those the set was built
 * from. The last test also shades the maps and compares them with golden pictures.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/korvalde/art/terrain/patterns.hpp"
#include "game/korvalde/art/terrain/strata.hpp"
#include "game/tests/art/golden.hpp"
#include "game/tests/art/terrain_fixtures.hpp"

namespace korvalde::art::terrain {
namespace {

TEST(TerrainPatterns, NoiseWrapsAtThePeriod) {
    // 5, 18 and 40 do not divide 256, so the wrap has to hold for them as well as for 16 and 64.
    for (const std::int32_t period : {5, 16, 18, 40, 64}) {
        for (const std::int32_t y : {0, 77, 255}) {
            EXPECT_NEAR(tile_noise(22, 256, y, period), tile_noise(22, 0, y, period), 1e-4f) << period;
            EXPECT_NEAR(tile_noise(22, y, 256, period), tile_noise(22, y, 0, period), 1e-4f) << period;
        }
    }
    // Seed 71 and the sizes 34, 34 are those of the stored cells. The distances get a tolerance,
    // while value has to come back exactly.
    for (const std::int32_t y : {0, 100, 255}) {
        const CellSample a = cellular_noise(71, 256.0f, static_cast<float>(y), 34, 34);
        const CellSample b = cellular_noise(71, 0.0f, static_cast<float>(y), 34, 34);
        EXPECT_NEAR(a.edge, b.edge, 1e-4f);
        EXPECT_NEAR(a.dx, b.dx, 1e-4f);
        EXPECT_NEAR(a.dy, b.dy, 1e-4f);
        EXPECT_EQ(a.value, b.value);
    }
}

TEST(TerrainPatterns, CellSearchAlwaysFindsTwoPoints) {
    const TerrainPatterns& p = shared_patterns();
    for (const CellSample& c : p.cells) {
        ASSERT_LT(c.edge, 2.0f);  // an untouched F2 of 9 would leave edge above 7
        ASSERT_GE(c.edge, 0.0f);
        ASSERT_LT(std::fabs(c.dx), 1.5f);
        ASSERT_LT(std::fabs(c.dy), 1.5f);
        ASSERT_GE(c.value, 0.0f);
        ASSERT_LT(c.value, 1.0f);
    }
}

TEST(TerrainPatterns, SoilRangeAndPebbles) {
    const TerrainPatterns& p = shared_patterns();
    int pebbles = 0;
    for (std::int32_t y = 0; y < 256; ++y) {
        for (std::int32_t x = 0; x < 256; ++x) {
            const float v = p.map_at(0, x, y);
            const CellSample c = cellular_noise(21, static_cast<float>(x), static_cast<float>(y), 14, 14);
            // This condition marks the pebbles: there the soil map holds the stone shade raised by
            // 0.16, and elsewhere it stays between 0.12 and 0.60.
            if (c.value > 0.8f && c.edge > 0.28f) {
                ++pebbles;
                EXPECT_EQ(v, stones(StoneParams{21, 10.0f, 14, 14, 0.1f}, x, y) + 0.16f);
            } else {
                ASSERT_GE(v, 0.12f) << x << "," << y;
                ASSERT_LE(v, 0.60f) << x << "," << y;
            }
        }
    }
    // With no pebble in the tile, the exact comparison above would never have run.
    EXPECT_GT(pebbles, 0);
}

TEST(TerrainPatterns, MapsMatchTheirTexelFunctionsAndPictures) {
    const TerrainPatterns& p = shared_patterns();
    // The builder reads hash tables; every texel must equal the plain definition.
    const StoneParams rock[3] = {{41, 16.0f, 7, 10, 0.075f}, {51, 9.0f, 4, 22, 0.085f}, {61, 12.0f, 14, 5, 0.085f}};
    for (std::int32_t y = 0; y < 256; ++y) {
        for (std::int32_t x = 0; x < 256; ++x) {
            ASSERT_EQ(p.map_at(0, x, y), soil_texel(x, y)) << x << "," << y;
            ASSERT_EQ(p.map_at(1, x, y), sediment_texel(x, y)) << x << "," << y;
            // Maps 0 and 1 are soil and sediment, so rock[k] is compared with map k + 2.
            for (std::size_t k = 0; k < 3; ++k) ASSERT_EQ(p.map_at(k + 2, x, y), stones(rock[k], x, y)) << x << "," << y;
            ASSERT_EQ(p.cell_at(x, y), cellular_noise(71, static_cast<float>(x), static_cast<float>(y), 34, 34));
        }
    }
    EXPECT_EQ(p.map_at(3, -1, 256), p.map_at(3, 255, 0));  // sampled modulo 256
    for (std::size_t k = 0; k < ROCK_CLASSES; ++k) {
        Canvas c(256, 256);
        for (std::int32_t y = 0; y < 256; ++y) {
            for (std::int32_t x = 0; x < 256; ++x) {
                // The dither depends on the pixel position as well as the value, so the golden
                // picture fixes both.
                put_pixel(c, x, y, dither_shade(STRATA_RAMPS[k], p.map_at(k, x, y), static_cast<std::uint32_t>(x),
                                                static_cast<std::uint32_t>(y)));
            }
        }
        EXPECT_GOLDEN("terrain_pattern_class" + std::to_string(k), c);
    }
}

}  // namespace
}  // namespace korvalde::art::terrain
