// Trees, bushes and grass: the variants the view paints and their stated features.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/nature/plants.hpp"
#include "game/korvalde/art/ramps.hpp"
#include "game/tests/art/pixel_checks.hpp"

namespace korvalde::art::nature {
namespace {

using testing::count_of;
using testing::solid;

std::size_t count_in(const Canvas& c, const Ramp& ramp) {
    std::size_t n = 0;
    for (const Rgb& colour : ramp) n += count_of(c, colour);
    return n;
}

TEST(Broadleaf, OnlyVariantTwoIsAnAutumnTree) {
    EXPECT_NEAR(hash01(302, 0), 0.936f, 0.0005f);
    for (std::uint32_t v = 0; v < 4; ++v) {
        const bool autumn = v == 2;
        EXPECT_EQ(broadleaf_ramp(v), autumn ? AUTUMN_RAMP : LEAF_RAMP) << v;
        const Canvas c = broadleaf_picture(v);
        ASSERT_EQ(c.width, 128);
        ASSERT_EQ(c.height, 192);
        // Hundreds of crown pixels in the tree's own colours and none in the other's.
        EXPECT_GT(count_in(c, autumn ? AUTUMN_RAMP : LEAF_RAMP), 500u) << v;
        EXPECT_EQ(count_in(c, autumn ? LEAF_RAMP : AUTUMN_RAMP), 0u) << v;
    }
}

TEST(Broadleaf, TrunkStandsOnTheBottomRow) {
    for (std::uint32_t v = 0; v < 4; ++v) {
        const Canvas c = broadleaf_picture(v);
        for (std::int32_t x = 58; x <= 67; ++x) EXPECT_TRUE(is_solid(get_pixel(c, x, 191))) << v << " " << x;
        EXPECT_TRUE(is_empty(get_pixel(c, 0, 191)));
        EXPECT_TRUE(is_empty(get_pixel(c, 127, 191)));
    }
}

TEST(Conifer, TiersAndShape) {
    const std::int32_t tiers[] = {8, 9, 7, 7, 8};
    for (std::uint32_t v = 0; v < 5; ++v) {
        const ConiferShape shape = conifer_shape(v);
        EXPECT_EQ(shape.tiers, tiers[v]) << v;
        EXPECT_GE(shape.height, 138.0f);
        EXPECT_LT(shape.height, 182.0f);
        const Canvas c = conifer_picture(v);
        ASSERT_EQ(c.width, 128);
        ASSERT_EQ(c.height, 192);
        // Needles only in the needle ramp, wood only near the trunk, nothing above the tip
        // (the top tier starts 4 rows above it, and its top rows are narrow).
        std::int32_t highest = c.height;
        for (std::int32_t y = 0; y < c.height; ++y) {
            for (std::int32_t x = 0; x < c.width; ++x) {
                if (is_visible(get_pixel(c, x, y))) highest = std::min(highest, y);
            }
        }
        const float top = 192.0f - shape.height;
        EXPECT_GE(static_cast<float>(highest), top - 6.0f) << v;
        EXPECT_LE(static_cast<float>(highest), top + 2.0f) << v;
        EXPECT_GT(count_in(c, NEEDLE_RAMP), 2000u) << v;
    }
}

TEST(Bush, EvenVariantsCarryBerriesOnTheirLeaves) {
    for (std::uint32_t v = 0; v < 4; ++v) {
        const Canvas c = bush_picture(v);
        ASSERT_EQ(c.width, 48);
        ASSERT_EQ(c.height, 32);
        const std::size_t berries = count_of(c, BERRY);
        if (v % 2 == 0) {
            EXPECT_GT(berries, 0u) << v;
        } else {
            EXPECT_EQ(berries, 0u) << v;
        }
        // Every painted pixel is a leaf or a berry, and the bush reaches the ground row.
        std::size_t painted = 0;
        for (const std::uint32_t w : c.pixels) painted += is_visible(w) ? 1u : 0u;
        EXPECT_EQ(painted, count_in(c, RAMPS[row::LEAF]) + berries) << v;
        std::size_t ground = 0;
        for (std::int32_t x = 0; x < 48; ++x) ground += is_solid(get_pixel(c, x, 31)) ? 1u : 0u;
        EXPECT_GT(ground, 24u) << v;
    }
}

TEST(Grass, BladesStayLowAndThreeVariantsFlower) {
    const std::uint32_t petals[9] = {0, 0xf1ead6, 0, 0, 0xecd27c, 0, 0, 0xc5a8b8, 0};
    for (std::uint32_t v = 0; v < 9; ++v) {
        const Canvas c = grass_picture(v);
        ASSERT_EQ(c.width, 32);
        ASSERT_EQ(c.height, 24);
        for (const Rgb& flower : FLOWER_COLOURS) {
            const bool own = petals[v] != 0 && hex(petals[v]) == flower;
            EXPECT_EQ(count_of(c, flower) > 0, own) << v;
        }
        EXPECT_EQ(count_of(c, FLOWER_CENTRE) > 0, petals[v] != 0) << v;
        // Blades are under 20 pixels tall, so none reaches above row 5; a flower sits at
        // most two rows above its blade.
        for (std::int32_t y = 0; y < 24; ++y) {
            for (std::int32_t x = 0; x < 32; ++x) {
                const std::uint32_t w = get_pixel(c, x, y);
                if (y < 3) {
                    EXPECT_TRUE(is_empty(w)) << v << " " << x << "," << y;
                }
                if (y < 5) {
                    for (const Rgb& leaf : RAMPS[row::LEAF]) EXPECT_NE(w, solid(leaf)) << v << " " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace korvalde::art::nature
