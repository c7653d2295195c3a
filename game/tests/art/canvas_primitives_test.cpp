/*
 * Checks the drawing operations on Canvas, a grid of 32-bit words with alpha in the top byte and 0
 * for an empty pixel. Painting calls take a colour without alpha and write it opaque, while blit
 * and downsample can leave partial alpha behind. Shape tests rest on one rule: a pixel belongs to
 * a shape when its centre, at x + 0.5 and y + 0.5, lies inside. The later tests cover whole-canvas
 * operations, a combined golden picture and the errors that stop the program.
 */
#include <gtest/gtest.h>

#include "game/korvalde/art/canvas.hpp"
#include "game/tests/art/golden.hpp"
#include "game/tests/art/pixel_checks.hpp"

namespace korvalde::art {
namespace {

using testing::index_in;

constexpr std::uint32_t RED = 0xff0000ffu;
// Alpha is 0x80, so a blend would show up as a word different from this one.
constexpr std::uint32_t HALF_WHITE = 0x80ffffffu;

TEST(Canvas, NewCanvasIsTransparent) {
    const Canvas c(3, 2);
    ASSERT_EQ(c.pixels.size(), 6u);
    for (const std::uint32_t w : c.pixels) EXPECT_EQ(w, 0u);
}

TEST(Canvas, PutPixelAddsAlphaAndClips) {
    Canvas c(3, 2);
    put_pixel(c, 1, 1, 0x160e14u);
    EXPECT_EQ(get_pixel(c, 1, 1), 0xff160e14u);
    const Canvas before = c;
    // c.width is the first column past the right edge. Writes outside are dropped, and reads
    // outside give 0.
    put_pixel(c, c.width, 0, 0x123456u);
    put_pixel(c, 0, -1, 0x123456u);
    EXPECT_EQ(c, before);
    EXPECT_EQ(get_pixel(c, -1, 0), 0u);
    EXPECT_EQ(get_pixel(c, 0, 2), 0u);
    // The colour's own alpha byte is ignored.
    put_pixel(c, 0, 0, 0x12abcdefu);
    EXPECT_EQ(get_pixel(c, 0, 0), 0xffabcdefu);
}

TEST(Canvas, FillRectClipsAndIgnoresEmptySizes) {
    Canvas c(4, 3);
    // Zero width and negative height both count as empty.
    fill_rect(c, 1, 1, 0, 5, 0x111111u);
    fill_rect(c, 1, 1, 5, -1, 0x111111u);
    EXPECT_EQ(c, Canvas(4, 3));
    fill_rect(c, -10, -10, 100, 100, 0x222222u);
    for (const std::uint32_t w : c.pixels) EXPECT_EQ(w, 0xff222222u);
    fill_rect(c, 1, 1, 2, 1, 0x333333u);
    EXPECT_EQ(get_pixel(c, 0, 1), 0xff222222u);
    EXPECT_EQ(get_pixel(c, 1, 1), 0xff333333u);
    EXPECT_EQ(get_pixel(c, 2, 1), 0xff333333u);
    EXPECT_EQ(get_pixel(c, 3, 1), 0xff222222u);
    // Huge extents must not overflow.
    fill_rect(c, 2147483000, 0, 2147483000, 1, 0x444444u);
    // Here x + w is 4294966000, above the 32-bit maximum of 2147483647. The rectangle lies wholly
    // to the right of the canvas, so row 0 keeps its colour.
    EXPECT_EQ(get_pixel(c, 3, 0), 0xff222222u);
}

TEST(Canvas, BlitCopiesWordsWithoutBlending) {
    Canvas dst(2, 1);
    fill_rect(dst, 0, 0, 2, 1, 0x0000ffu);
    Canvas src(2, 1);
    src.pixels[0] = HALF_WHITE;  // [1] stays empty
    blit(dst, src, 0, 0);
    // The half-transparent word replaces the one below it unchanged, while an empty source pixel
    // is skipped and the old colour shows through.
    EXPECT_EQ(get_pixel(dst, 0, 0), HALF_WHITE);
    EXPECT_EQ(get_pixel(dst, 1, 0), RED);
    // Clipped on every side.
    Canvas big(5, 5);
    fill_rect(big, 0, 0, 5, 5, 0x00ff00u);
    Canvas small(3, 3);
    // Shifted by -1, the 5 x 5 source covers -1 to 3 on both axes and so fills the whole 3 x 3
    // target.
    blit(small, big, -1, -1);
    for (const std::uint32_t w : small.pixels) EXPECT_EQ(w, 0xff00ff00u);
}

TEST(Canvas, ShadedEllipseCoverage) {
    const Ramp& ramp = RAMPS[row::STEEL];
    Canvas c(16, 16);
    shaded_ellipse(c, 8.0f, 8.0f, 4.0f, 4.0f, ramp, 0.0f);
    // The centre of pixel (4, 8) is 3.5 and 0.5 away: 12.25 + 0.25 = 12.5, within the squared
    // radius of 16. One pixel further left, 4.5 squared is already 20.25.
    EXPECT_TRUE(is_solid(get_pixel(c, 4, 8)));
    EXPECT_TRUE(is_empty(get_pixel(c, 3, 8)));
    // The step is 6v cut to a whole number: 6 * 0.5825 = 3.495 gives 3. The bias of 0.5 below
    // raises v to 1.0825, and 6.495 is held to the last step, 5.
    EXPECT_EQ(index_in(ramp, get_pixel(c, 7, 7)), 3);  // v = 0.5825

    Canvas biased(16, 16);
    shaded_ellipse(biased, 8.0f, 8.0f, 4.0f, 4.0f, ramp, 0.5f);
    EXPECT_EQ(index_in(ramp, get_pixel(biased, 7, 7)), 5);  // 6.495 clamped
}

TEST(Canvas, ShadedEllipseRoundsInSinglePrecision) {
    // 6v is 0.9999998 here; in double it would be exactly 1 (index 1).
    const Ramp& ramp = RAMPS[row::RED];
    Canvas c(20, 20);
    shaded_ellipse(c, 8.0f, 9.0f, 6.0f, 5.0f, ramp, 0.0f);
    // This pixel is close to the rim, where a change of precision or of the order of operations
    // would move it to the next step.
    EXPECT_EQ(index_in(ramp, get_pixel(c, 10, 13)), 0);
}

TEST(Canvas, ShadedShapesSurviveDegenerateArguments) {
    Canvas c(8, 8);
    shaded_ellipse(c, 4.0f, 4.0f, 0.0f, 0.0f, RAMPS[0], 0.0f);
    shaded_ellipse(c, 4.0f, 4.0f, -3.0f, 2.0f, RAMPS[0], 0.0f);
    shaded_ellipse(c, 4.0f, 4.0f, 1e30f, 1e30f, RAMPS[0], 0.0f);  // clipped, not looped over
    // The huge ellipse covers every pixel, whatever the zero and negative radii painted before it.
    for (const std::uint32_t w : c.pixels) EXPECT_TRUE(is_solid(w));
    Canvas d(8, 8);
    shaded_limb(d, 0.0f, 0.0f, 1e30f, 1e30f, 3.0f, 3.0f, RAMPS[0], 0.0f);
    EXPECT_TRUE(is_solid(get_pixel(d, 0, 0)));
}

TEST(Canvas, ShadedLimbSpan) {
    Canvas c(24, 30);
    // The widths of 4 are diameters, so the limb reaches 2 beyond its ends: x from 8 to 12 and y
    // from 8 to 22, which holds pixel centres 8.5 to 11.5 and 8.5 to 21.5.
    shaded_limb(c, 10.0f, 10.0f, 10.0f, 20.0f, 4.0f, 4.0f, RAMPS[row::WOOD], 0.0f);
    std::int32_t min_x = 99, max_x = -1, min_y = 99, max_y = -1;
    for (std::int32_t y = 0; y < c.height; ++y) {
        for (std::int32_t x = 0; x < c.width; ++x) {
            if (!is_solid(get_pixel(c, x, y))) continue;
            min_x = std::min(min_x, x);
            max_x = std::max(max_x, x);
            min_y = std::min(min_y, y);
            max_y = std::max(max_y, y);
        }
    }
    EXPECT_EQ(min_x, 8);
    EXPECT_EQ(max_x, 11);
    EXPECT_EQ(min_y, 8);
    EXPECT_EQ(max_y, 21);
    for (const std::int32_t y : {8, 21}) {
        // The ends are round. In row 8 the centre is 1.5 above the end point, so x = 9 gives 0.25
        // + 2.25 = 2.5, inside 4, while x = 8 gives 2.25 + 2.25 = 4.5, outside.
        for (std::int32_t x = 8; x <= 11; ++x) EXPECT_EQ(is_solid(get_pixel(c, x, y)), x == 9 || x == 10) << x << "," << y;
    }
}

TEST(Canvas, ShadedLimbWithEqualEndsIsADisc) {
    Canvas c(12, 12);
    // Equal ends leave the limb with no direction, and it must still paint the disc of radius 2.
    shaded_limb(c, 6.0f, 6.0f, 6.0f, 6.0f, 4.0f, 4.0f, RAMPS[row::WOOD], 0.0f);
    for (std::int32_t y = 0; y < 12; ++y) {
        for (std::int32_t x = 0; x < 12; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - 6.0f;
            const float dy = static_cast<float>(y) + 0.5f - 6.0f;
            EXPECT_EQ(is_solid(get_pixel(c, x, y)), dx * dx + dy * dy <= 4.0f) << x << "," << y;
        }
    }
}

TEST(Canvas, OutlineRingsOnlySolidPixels) {
    Canvas c(5, 5);
    put_pixel(c, 2, 2, 0x00ff00u);
    outline(c, OUTLINE_COLOUR);
    std::size_t ring = 0;
    for (std::int32_t y = 0; y < 5; ++y) {
        for (std::int32_t x = 0; x < 5; ++x) {
            // Only the four side neighbours get an outline; diagonal ones stay empty.
            const bool plus = (x == 2 && (y == 1 || y == 3)) || (y == 2 && (x == 1 || x == 3));
            if (plus) {
                EXPECT_EQ(get_pixel(c, x, y), 0xff160e14u);
            }
            if (get_pixel(c, x, y) == 0xff160e14u) ++ring;
        }
    }
    EXPECT_EQ(ring, 4u);  // an outline pixel never spawns another

    Canvas edge(3, 3);
    put_pixel(edge, 0, 0, 0x00ff00u);
    outline(edge, OUTLINE_COLOUR);
    EXPECT_EQ(get_pixel(edge, 1, 0), 0xff160e14u);
    EXPECT_EQ(get_pixel(edge, 0, 1), 0xff160e14u);
    EXPECT_EQ(get_pixel(edge, 1, 1), 0u);

    Canvas partial(3, 3);
    // Index 4 is the middle of the 3 x 3 canvas. Its alpha of 0xc8 is below full, so it does not
    // count as solid and draws no outline.
    partial.pixels[4] = 0xc8ffffffu;
    const Canvas before = partial;
    outline(partial, OUTLINE_COLOUR);
    EXPECT_EQ(partial, before);
}

TEST(Canvas, HstackTakesTheFirstHeight) {
    Canvas a(4, 6);
    fill_rect(a, 0, 0, 4, 6, 0x0000ffu);
    Canvas b(3, 8);
    fill_rect(b, 0, 0, 3, 8, 0x00ff00u);
    // Widths add up, 4 + 3 = 7, but the height is the first canvas's 6, so the last two rows of b
    // are cut off.
    const Canvas s = hstack({a, b});
    EXPECT_EQ(s.width, 7);
    EXPECT_EQ(s.height, 6);
    EXPECT_EQ(get_pixel(s, 3, 5), 0xff0000ffu);
    EXPECT_EQ(get_pixel(s, 4, 5), 0xff00ff00u);
    const Canvas t = hstack({b, a});
    EXPECT_EQ(t.height, 8);
    EXPECT_EQ(get_pixel(t, 3, 7), 0u);  // shorter canvas leaves transparent rows
}

TEST(Canvas, DownsampleAveragesAlphaAndWeightsColour) {
    Canvas c(5, 5);
    put_pixel(c, 1, 1, 0x204080u);
    // 5 / 2 rounds down to 2, so the fifth row and column are dropped.
    const Canvas d = downsample(c, 2);
    EXPECT_EQ(d.width, 2);
    EXPECT_EQ(d.height, 2);
    // 255 / 4 = 63.75 is cut to 63, or 0x3f. Colour is weighted by alpha, so the three empty
    // pixels do not darken it.
    EXPECT_EQ(get_pixel(d, 0, 0), 0x3f204080u);  // one solid of four: alpha 63, colour kept
    EXPECT_EQ(get_pixel(d, 1, 1), 0u);

    Canvas solid(9, 9);
    fill_rect(solid, 0, 0, 9, 9, 0x123456u);
    const Canvas t = downsample(solid, 3);
    ASSERT_EQ(t.pixels.size(), 9u);
    for (const std::uint32_t w : t.pixels) EXPECT_EQ(w, 0xff123456u);
    EXPECT_EQ(downsample(solid, 1), solid);
}

TEST(Canvas, RegionPixelsReadsOutsideAsZero) {
    Canvas c(2, 2);
    put_pixel(c, 1, 1, 0xabcdefu);
    // The last two arguments are an exclusive far corner, not a size: x runs over 1 and 2, y over
    // 1 alone. Equal left and right edges, as in the last check, give an empty list.
    const std::vector<RegionPixel> got = region_pixels(c, 1, 1, 3, 2);
    const std::vector<RegionPixel> want = {{1, 1, 0xffabcdefu}, {2, 1, 0u}};
    EXPECT_EQ(got, want);
    EXPECT_TRUE(region_pixels(c, 2, 0, 2, 5).empty());
}

TEST(Canvas, LerpRgbTruncatesAndClamps) {
    struct Case {
        float t;
        std::uint32_t want;
    };
    // Half of 255 is 127.5, cut to 0x7f. A t outside 0 to 1 is held to the nearer end.
    for (const Case& k : {Case{0.5f, 0x7f7f7fu}, Case{2.0f, 0xffffffu}, Case{-1.0f, 0u}, Case{0.0f, 0u},
                          Case{1.0f, 0xffffffu}}) {
        EXPECT_EQ(lerp_rgb(0x000000u, 0xffffffu, k.t), k.want) << k.t;
    }
    EXPECT_EQ(lerp_rgb(0xff000010u, 0x00000030u, 0.5f), 0x20u);  // alpha bytes dropped
}

}  // namespace
}  // namespace korvalde::art

namespace korvalde::art {
namespace {

TEST(Canvas, GoldenPrimitiveSampler) {
    Canvas c(48, 32);
    fill_rect(c, 2, 2, 10, 6, RAMPS[row::BLUE][2]);
    shaded_ellipse(c, 20.0f, 10.0f, 7.0f, 5.0f, RAMPS[row::COPPER], 0.0f);
    shaded_ellipse(c, 36.0f, 10.0f, 5.0f, 7.0f, RAMPS[row::MOSS], 0.2f);
    shaded_limb(c, 6.0f, 26.0f, 40.0f, 18.0f, 6.0f, 2.0f, RAMPS[row::WOOD], 0.0f);
    put_pixel(c, 46, 30, lerp_rgb(RAMPS[row::RED][0], RAMPS[row::RED][5], 0.5f));
    // The outline comes last so that it surrounds everything painted, and the half-size picture
    // then includes it.
    outline(c, OUTLINE_COLOUR);
    EXPECT_GOLDEN("primitives_sampler", c);
    EXPECT_GOLDEN("primitives_sampler_half", downsample(c, 2));
}

}  // namespace
}  // namespace korvalde::art

namespace korvalde::art {
namespace {

// EXPECT_DEATH runs each statement in a child process, which must end with the given text on its
// error output.
TEST(CanvasDeathTest, CallerErrorsStopWithAMessage) {
    EXPECT_DEATH(Canvas(-1, 4), "negative canvas size");
    EXPECT_DEATH(Canvas(65536, 65536), "canvas too large");  // the pixel count would overflow
    EXPECT_DEATH(hstack(std::span<const Canvas>()), "hstack of no canvases");
    EXPECT_DEATH(downsample(Canvas(4, 4), 0), "downsample factor below 1");
}

}  // namespace
}  // namespace korvalde::art
