#include "game/korvalde/cli/bench_frames.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using korvalde::cli::bench_line;

TEST(BenchLine, ExactText) {
    EXPECT_EQ(bench_line({4.0f, 1.0f, 3.0f, 2.0f}, 2.0f),
              "BENCH frames 4 fps 2.0 median 2.00 ms p95 3.00 ms p99 3.00 ms max 4.00 ms");
}

TEST(BenchLine, PercentileIndicesAndRates) {
    // Two frames: the median is the smaller one; p95 and p99 too.
    EXPECT_EQ(bench_line({9.5f, 1.25f}, 1.0f),
              "BENCH frames 2 fps 2.0 median 1.25 ms p95 1.25 ms p99 1.25 ms max 9.50 ms");
    // fps divides by the nominal time, not the recorded sum.
    const std::vector<float> frames(600, 8.0f);
    EXPECT_EQ(bench_line(frames, 5.0f),
              "BENCH frames 600 fps 120.0 median 8.00 ms p95 8.00 ms p99 8.00 ms max 8.00 ms");
    // A zero-second run divides by zero.
    EXPECT_EQ(bench_line({16.666f}, 0.0f),
              "BENCH frames 1 fps inf median 16.67 ms p95 16.67 ms p99 16.67 ms max 16.67 ms");
}

TEST(BenchLine, IndicesOfAHundredFrames) {
    std::vector<float> frames;
    for (int i = 100; i >= 1; --i) frames.push_back(static_cast<float>(i));
    // m = 99: indices 49, 94, 98, 99.
    EXPECT_EQ(bench_line(frames, 10.0f),
              "BENCH frames 100 fps 10.0 median 50.00 ms p95 95.00 ms p99 99.00 ms max 100.00 ms");
}

}  // namespace
