/*
 * Checks that the art painters give the same pixels when several threads run them at once. sampler
 * draws a set of parts on one canvas and turns it into a sway strip; the test paints it once
 * alone, then once in each of eight threads, and compares the results.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "game/korvalde/art/sway.hpp"
#include "game/korvalde/art/works/parts.hpp"

namespace korvalde::art {
namespace {

// Every part and primitive on one canvas, so one comparison covers them all.
Canvas sampler() {
    Canvas c(160, 120);
    works::log_wall(c, 2, 40, 5);
    works::plank_wall(c, 84, 2, 30, 30, 6, 0.1f);
    works::lit_window(c, 120, 6, 10, 12);
    works::roof_shingles(c, 70, 20, 10, 60, 0, 70, RAMPS[row::RED], 7);
    works::firebox(c, 80, 40, 36, 11, 1, 0.4f);
    works::gear_wheel(c, 140.0f, 60.0f, 14.0f, 12, 0.3f, RAMPS[row::BRASS]);
    works::masonry(c, 80, 64, 40, 20, 8, 0.0f);
    works::plank(c, 80, 90, 40, 6, 9, true);
    works::hanging_lantern(c, 150, 90);
    shaded_limb(c, 10.0f, 100.0f, 60.0f, 110.0f, 6.0f, 2.0f, RAMPS[row::WOOD], 0.0f);
    outline(c, OUTLINE_COLOUR);
    return sway_strip(c, 1.4f);
}

TEST(PainterThreads, SameArgumentsSamePixelsFromEightThreads) {
    const Canvas want = sampler();
    std::vector<Canvas> got(8);
    std::vector<std::thread> threads;
    // Each thread writes its own preallocated slot, so no lock is needed; t is captured by value
    // because the loop changes it.
    for (std::size_t t = 0; t < got.size(); ++t) threads.emplace_back([&got, t] { got[t] = sampler(); });
    for (std::thread& t : threads) t.join();
    for (const Canvas& c : got) EXPECT_EQ(c, want);
}

}  // namespace
}  // namespace korvalde::art
