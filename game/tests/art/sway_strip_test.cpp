/*
 * Checks the swaying of a picture, in which whole rows slide sideways, furthest at the top and not
 * at all at the foot. Single frames are tested first through a one-pixel column whose shift can be
 * read back, then for what happens at the edges. After that come the strip of five frames and its
 * smaller sizes, and last the byte order in which a canvas is handed on.
 */
#include <gtest/gtest.h>

#include "game/korvalde/art/sway.hpp"
#include "game/tests/art/golden.hpp"

namespace korvalde::art {
namespace {

// One solid pixel in column `x0` of every row, so each row's shift can be read back.
Canvas column_picture(std::int32_t w, std::int32_t h, std::int32_t x0) {
    Canvas c(w, h);
    for (std::int32_t j = 0; j < h; ++j) put_pixel(c, x0, j, 0x00ff00u);
    return c;
}

// Finds the first visible pixel of the row and measures it from the starting column. A row with
// nothing left returns 1000, far beyond any shift in a 16-wide picture, so a lost pixel fails the
// comparison.
std::int32_t shift_of_row(const Canvas& frame, std::int32_t x0, std::int32_t j) {
    for (std::int32_t i = 0; i < frame.width; ++i) {
        if (is_visible(get_pixel(frame, i, j))) return i - x0;
    }
    return 1000;
}

TEST(Sway, RowShifts) {
    struct Case {
        float amplitude;
        std::int32_t h, step, row, shift;
    };
    // Row 0 moves by amplitude times step, rounded: 1.4 times 2 is 2.8, so 3 pixels, and 0.7 gives
    // 1. Negative steps mirror the positive ones.
    const Case cases[] = {
        {1.4f, 192, 2, 0, 3},   {1.4f, 192, 2, 96, 1},  {1.4f, 192, 2, 191, 0},
        {1.4f, 192, -2, 0, -3}, {1.4f, 192, -2, 96, -1}, {1.4f, 192, -2, 191, 0},
        {0.7f, 24, 1, 0, 1},    {1.2f, 24, -1, 0, -1},
    };
    for (const Case& k : cases) {
        // Column 8 of 16 leaves room for the largest shift of 3 on either side.
        const Canvas picture = column_picture(16, k.h, 8);
        const Canvas frame = sway_frame(picture, k.amplitude, k.step);
        EXPECT_EQ(shift_of_row(frame, 8, k.row), k.shift) << k.amplitude << " " << k.step << " row " << k.row;
    }
}

TEST(Sway, EdgesLosePixelsAndUncoverTransparency) {
    Canvas picture(4, 4);
    fill_rect(picture, 0, 0, 4, 4, 0x112233u);
    picture.pixels[3] = 0x80ffffffu;  // partial alpha travels unchanged
    const Canvas right = sway_frame(picture, 1.0f, 2);
    // The top row moves right by 2, so columns 0 and 1 are left empty and column 2 receives the
    // old column 0. Pixels pushed past the edge are dropped and do not wrap round.
    EXPECT_EQ(get_pixel(right, 0, 0), 0u);
    EXPECT_EQ(get_pixel(right, 1, 0), 0u);
    EXPECT_EQ(get_pixel(right, 2, 0), 0xff112233u);
    const Canvas left = sway_frame(picture, 1.0f, -2);
    // Moving left by 2 brings the half-transparent pixel from column 3 to column 1.
    EXPECT_EQ(get_pixel(left, 1, 0), 0x80ffffffu);
    EXPECT_EQ(get_pixel(left, 3, 0), 0u);
}

TEST(Sway, StripLayout) {
    Canvas picture(48, 32);
    shaded_ellipse(picture, 24.0f, 16.0f, 20.0f, 14.0f, RAMPS[row::LEAF], 0.0f);
    outline(picture, OUTLINE_COLOUR);
    const Canvas strip = sway_strip(picture, 0.7f);
    EXPECT_EQ(strip.width, 240);
    EXPECT_EQ(strip.height, 32);
    EXPECT_EQ(sway_frame(picture, 0.7f, 0), picture);
    for (std::int32_t j = 0; j < 32; ++j) {
        // Frame 2 starts at 2 * 48 = 96 and is the one at rest, so it must equal the picture
        // exactly.
        for (std::int32_t i = 0; i < 48; ++i) EXPECT_EQ(get_pixel(strip, 96 + i, j), get_pixel(picture, i, j));
    }
    EXPECT_GOLDEN("sway_strip_bush_blob", strip);

    const Canvas half = sway_strip(downsample(picture, 2), 0.7f);
    const Canvas quarter = sway_strip(downsample(picture, 4), 0.7f);
    EXPECT_EQ(half.width, 120);
    EXPECT_EQ(half.height, 16);
    EXPECT_EQ(quarter.width, 60);
    EXPECT_EQ(quarter.height, 8);

    const Canvas odd(45, 30);
    // Downsampling drops the remainder: 45 / 2 gives 22, and five frames make 110. By 4 it gives
    // 11, so 55, and the height 30 / 4 gives 7.
    EXPECT_EQ(sway_strip(downsample(odd, 2), 1.0f).width, 110);
    EXPECT_EQ(sway_strip(downsample(odd, 2), 1.0f).height, 15);
    EXPECT_EQ(sway_strip(downsample(odd, 4), 1.0f).width, 55);
    EXPECT_EQ(sway_strip(downsample(odd, 4), 1.0f).height, 7);
}

TEST(Sway, ImageBytesAreRgbaInOrder) {
    Canvas c(2, 1);
    put_pixel(c, 0, 0, 0x0000ffu);
    c.pixels[1] = 0x80ffffffu;
    const std::vector<std::uint8_t> want = {0xff, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x80};
    EXPECT_EQ(canvas_bytes(c), want);
}

}  // namespace
}  // namespace korvalde::art
