// Clouds, puff and glow: the only pictures with partial alpha.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/nature/clouds.hpp"

namespace korvalde::art::nature {
namespace {

std::set<std::uint32_t> alphas(const Canvas& c) {
    std::set<std::uint32_t> out;
    for (const std::uint32_t w : c.pixels) out.insert(alpha_of(w));
    return out;
}

TEST(Cloud, WidthsAlphaAndEmptyBottomRows) {
    // The widths repeat with period three: variants 3 and 4 have the widths of 0 and 1.
    const std::int32_t widths[] = {320, 384, 256, 320, 384};
    for (std::uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(cloud_width(i), widths[i]);
        const Canvas c = cloud_picture(i);
        ASSERT_EQ(c.width, widths[i]);
        ASSERT_EQ(c.height, 88);
        // Comparing the whole set shows that both values occur and that no third one does.
        EXPECT_EQ(alphas(c), (std::set<std::uint32_t>{0, 225})) << i;
        for (std::int32_t y = 78; y < 88; ++y) {
            for (std::int32_t x = 0; x < c.width; ++x) EXPECT_TRUE(is_empty(get_pixel(c, x, y))) << i;
        }
        // Every covered pixel is a cloud colour.
        for (const std::uint32_t w : c.pixels) {
            if (is_empty(w)) continue;
            bool in_ramp = false;
            // Alpha is masked off first, because cloud pixels carry 225 while the ramp entries are
            // compared as bare colours.
            for (const Rgb& colour : CLOUD_RAMP) in_ramp = in_ramp || (w & 0xffffffu) == colour.word();
            ASSERT_TRUE(in_ramp) << std::hex << w;
        }
    }
}

TEST(Puff, CoreFringeAndEmptyCorners) {
    const Canvas c = paint_puff();
    ASSERT_EQ(c.width, 16);
    ASSERT_EQ(c.height, 16);
    EXPECT_EQ(paint_puff(), c);
    EXPECT_EQ(alphas(c), (std::set<std::uint32_t>{0, 110, 200}));
    for (const std::uint32_t w : c.pixels) {
        if (is_visible(w)) {
            EXPECT_EQ(w & 0xffffffu, 0xffffffu);
        }
    }
    for (const auto& [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}}) EXPECT_TRUE(is_empty(get_pixel(c, x, y)));
    // An even size has no middle pixel, so the four around the centre are checked, 7 and 8 on each
    // axis.
    for (const auto& [x, y] : {std::pair{7, 7}, {8, 7}, {7, 8}, {8, 8}}) EXPECT_EQ(alpha_of(get_pixel(c, x, y)), 200u);
}

// Unlike the puff, the glow must be white even where its alpha is 0, so its colour check skips no
// pixel.
TEST(Glow, FallsFromTheCentre) {
    const Canvas c = paint_glow();
    ASSERT_EQ(c.width, 128);
    ASSERT_EQ(c.height, 128);
    for (const auto& [x, y] : {std::pair{63, 63}, {64, 63}, {63, 64}, {64, 64}}) {
        EXPECT_EQ(alpha_of(get_pixel(c, x, y)), 248u);
    }
    EXPECT_EQ(alpha_of(get_pixel(c, 0, 63)), 0u);
    EXPECT_EQ(alpha_of(get_pixel(c, 0, 0)), 0u);
    EXPECT_EQ(alpha_of(get_pixel(c, 127, 127)), 0u);
    // White throughout; the alpha never grows away from the centre along a row.
    for (const std::uint32_t w : c.pixels) EXPECT_EQ(w & 0xffffffu, 0xffffffu);
    // The last pair compared is 126 and 127, so x stops before 127. The centre lies between
    // columns 63 and 64, which is why mirroring maps column 64 to 63 and 126 to 1.
    for (std::int32_t x = 64; x < 127; ++x) {
        EXPECT_GE(alpha_of(get_pixel(c, x, 64)), alpha_of(get_pixel(c, x + 1, 64))) << x;
        EXPECT_EQ(get_pixel(c, x, 64), get_pixel(c, 127 - x, 64)) << x;
    }
}

}  // namespace
}  // namespace korvalde::art::nature
