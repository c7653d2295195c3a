// Frames per second from real time: a bounded history and an exponential average.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/app.hpp"
#include "engine/core/frame_time.hpp"

namespace engine {
namespace {

TEST(FrameTime, HistoryKeepsTheLastFramesAndTheAverageMovesByTheFactor) {
    double now = 0.0;
    App app;
    app.add_plugin(FrameTimeDiagnosticsPlugin{});
    app.world().insert_resource(ClockSource::manual(&now));
    const auto& d = app.world().resource<FrameTimeDiagnostics>();
    app.update();  // no real time has passed yet: nothing measured
    EXPECT_TRUE(d.fps.empty());
    EXPECT_EQ(d.smoothed_or_zero(), 0.0);

    now += 0.02;
    app.update();
    ASSERT_TRUE(d.smoothed);
    EXPECT_NEAR(*d.smoothed, 50.0, 1e-4);  // the first measurement sets the average

    now += 0.01;
    app.update();
    EXPECT_NEAR(*d.smoothed, 50.0 + 50.0 * 2.0 / 121.0, 1e-3);

    for (int i = 0; i < 200; ++i) {
        now += 0.01;
        app.update();
    }
    EXPECT_EQ(d.fps.size(), 120u);
    EXPECT_NEAR(d.fps.back(), 100.0, 1e-3);
    // 201 steps of 2/121 toward 100 from 50: 50 x (119/121)^201 is left.
    EXPECT_NEAR(*d.smoothed, 100.0 - 50.0 * std::pow(119.0 / 121.0, 201.0), 1e-2);
}

}  // namespace
}  // namespace engine
