// Store heaps (eight growth stages) and the headframe wheel (eight rotation frames).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/ramps.hpp"
#include "game/korvalde/art/works/heap.hpp"
#include "game/korvalde/art/works/wheel.hpp"
#include "game/tests/art/pixel_checks.hpp"

namespace korvalde::art::works {
namespace {

using testing::Bounds;
using testing::OUTLINE_WORD;
using testing::index_in;
using testing::painted_bounds;

// Tests the heaps and the wheel mostly through ramp indices instead of colours. The helper turns a
// canvas into one number per pixel, row by row: the index in the given ramp, -1 for an empty pixel
// and -2 for any other colour, the outline included. Two heaps in different ramps can then be
// compared for equal shape and shading. The wheel tests combine this with direct pixel reads
// around the centre at 19.5, 19.5.
std::vector<int> shades(const Canvas& c, const Ramp& ramp) {
    std::vector<int> out;
    for (const std::uint32_t w : c.pixels) {
        const int k = index_in(ramp, w);
        out.push_back(k >= 0 ? k : (w == 0 ? -1 : -2));
    }
    return out;
}

TEST(WorksHeap, StagesGrowFromEmptyToFull) {
    const Ramp& coal = item_ramp_at(2);
    const auto stages = paint_heap(coal);
    ASSERT_EQ(stages.size(), 8u);
    for (const Canvas& c : stages) {
        EXPECT_EQ(c.width, 44);
        EXPECT_EQ(c.height, 52);
    }
    EXPECT_EQ(stages[0], Canvas(44, 52));
    EXPECT_EQ(painted_bounds(stages[1]), (Bounds{12, 38, 34, 51}));
    // Bounds include both ends: the full heap spans all 44 columns and rows 7 to 51, the first
    // visible stage only columns 12 to 34.
    EXPECT_EQ(painted_bounds(stages[7]), (Bounds{0, 7, 43, 51}));
    // Starts at 1 because stage 0 has no painted pixel to bound.
    for (std::size_t i = 1; i < stages.size(); ++i) EXPECT_EQ(painted_bounds(stages[i]).y1, 51) << i;
    EXPECT_EQ(hstack(stages).width, 352);
}

TEST(WorksHeap, OnlyTheRampsColoursAndNoOutline) {
    const Ramp& gold = item_ramp_at(5);
    for (const Canvas& c : paint_heap(gold)) {
        for (const int v : shades(c, gold)) EXPECT_NE(v, -2);
        EXPECT_EQ(std::count(c.pixels.begin(), c.pixels.end(), OUTLINE_WORD), 0);
    }
}

TEST(WorksHeap, ShapeIsTheSameForEveryRamp) {
    const auto iron = paint_heap(item_ramp_at(4));
    const auto wood = paint_heap(item_ramp_at(8));
    for (std::size_t i = 0; i < iron.size(); ++i) {
        EXPECT_EQ(shades(iron[i], item_ramp_at(4)), shades(wood[i], item_ramp_at(8))) << i;
    }
    // Painting again must give identical canvases, so the shape may not depend on state kept
    // between calls.
    EXPECT_EQ(paint_heap(item_ramp_at(4)), iron);
}

TEST(WorksWheel, FramesAreFortyPixelsAndJoinIntoAStrip) {
    const auto frames = paint_wheel();
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_EQ(hstack(frames).width, 320);
    EXPECT_EQ(hstack(frames).height, 40);
    for (const Canvas& c : frames) {
        for (std::int32_t i = 0; i < 40; ++i) {
            for (const auto& [x, y] : {std::pair{i, 0}, {i, 39}, {0, i}, {39, i}}) EXPECT_EQ(get_pixel(c, x, y), 0u);
        }
    }
}

TEST(WorksWheel, FrameZeroHasAHorizontalSpoke) {
    const Canvas c = paint_wheel()[0];
    // These columns lie between hub and rim, where only a spoke can be. The centre falls between
    // rows 19 and 20, so a level spoke fills both and has its outline in rows 18 and 21.
    for (const std::int32_t x : {9, 10, 12, 28, 30}) {
        EXPECT_EQ(shades(c, RAMPS[7])[static_cast<std::size_t>(19 * 40 + x)] >= 0, true) << x;
        EXPECT_TRUE(is_solid(get_pixel(c, x, 20)) && get_pixel(c, x, 20) != OUTLINE_WORD) << x;
        EXPECT_EQ(get_pixel(c, x, 18), OUTLINE_WORD) << x;
        EXPECT_EQ(get_pixel(c, x, 21), OUTLINE_WORD) << x;
    }
    // Frame 4 has turned by 30 degrees, halfway between two spoke positions.
    const Canvas half = paint_wheel()[4];
    EXPECT_EQ(get_pixel(half, 10, 19), 0u);
}

TEST(WorksWheel, RimAndHubAreTheSameInEveryFrame) {
    const auto frames = paint_wheel();
    for (std::int32_t y = 0; y < 40; ++y) {
        for (std::int32_t x = 0; x < 40; ++x) {
            const float r = std::hypot(static_cast<float>(x) - 19.5f, static_cast<float>(y) - 19.5f);
            const bool rim = r >= 13.5f && r < 17.6f;
            // The hub is the six by six block from 17 to 22 without its four corners, 32 pixels.
            const bool hub = y >= 17 && y <= 22 && x >= 17 && x <= 22 && !(y == 17 && x == 17) &&
                             !(y == 17 && x == 22) && !(y == 22 && (x == 17 || x == 22));
            if (!rim && !hub) continue;
            for (const Canvas& c : frames) EXPECT_EQ(get_pixel(c, x, y), get_pixel(frames[0], x, y)) << x << "," << y;
        }
    }
    // The hub's light stays fixed while the spokes turn: bright at the upper left, darker at the
    // right, darkest of the three at the bottom.
    EXPECT_EQ(get_pixel(frames[3], 18, 17), RAMPS[7][5] | ALPHA_MASK);
    EXPECT_EQ(get_pixel(frames[3], 22, 19), RAMPS[7][3] | ALPHA_MASK);
    EXPECT_EQ(get_pixel(frames[3], 21, 22), RAMPS[7][2] | ALPHA_MASK);
}

}  // namespace
}  // namespace korvalde::art::works
