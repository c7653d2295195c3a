// Frame count and frame time, on a manual clock (headless).
#include <gtest/gtest.h>

#include "engine/core/app.hpp"
#include "engine/platform/diagnostics.hpp"
#include "engine/platform/platform_plugin.hpp"

namespace engine::platform {
namespace {

// The clock reads `now` through the pointer, so each update sees the time added after the previous
// one.
TEST(FrameDiagnostics, FrameCountAndFrameTime) {
    double now = 0.0;
    App app;
    app.add_plugin(PlatformPlugin{});
    app.world().insert_resource(ClockSource::manual(&now));
    for (int i = 0; i < 120; ++i) {
        app.update();
        now += 1.0 / 50.0;
    }
    const auto& d = app.world().resource<FrameDiagnostics>();
    EXPECT_EQ(d.frames, 120u);
    EXPECT_NEAR(d.frame_time_ms, 20.0f, 1e-3f);

    // The loop already added 0.02 s after its last update, so 0.08 s more makes a 100 ms frame.
    now += 0.1 - 1.0 / 50.0;
    app.update();
    EXPECT_NEAR(d.frame_time_ms, 100.0f, 1e-2f);
}

}  // namespace
}  // namespace engine::platform
