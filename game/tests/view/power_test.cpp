// Frame pacing and the hidden window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/camera.hpp"
#include "engine/platform/frame_loop.hpp"
#include "game/korvalde/cli/launch_options.hpp"
#include "game/korvalde/save/settings.hpp"
#include "game/korvalde/view/power/frame_pacing.hpp"
#include "game/korvalde/view/power/hidden.hpp"
#include "game/korvalde/view/power/power_plugin.hpp"
#include "game/tests/view/view_app.hpp"

namespace {

using engine::platform::FrameLoop;
using engine::platform::UpdateMode;
using korvalde::LaunchOptions;
using korvalde::view::power::frame_loop_for;
using korvalde::view::power::Hidden;

// Takes a plain function pointer, so the lambdas passed in must not capture anything. Options that
// the lambda leaves alone keep their defaults.
LaunchOptions with(void (*set)(LaunchOptions&)) {
    LaunchOptions o;
    set(o);
    return o;
}

// Each loop lists the focused mode first, then the unfocused one. Without launch options, an
// unfocused window is held to 30 fps and a hidden one wakes twice a second. An fps of 0 falls back
// to 60, which also avoids a division by zero. The launch options outrank both the setting and
// hiding: --bench and --shot run flat out although hidden is true, and --selftest keeps 1/60 s
// even at fps 30 or together with --bench.
TEST(FramePacing, WakeModes) {
    const UpdateMode every60 = UpdateMode::reactive(1.0 / 60.0);
    const UpdateMode every30 = UpdateMode::reactive(1.0 / 30.0);
    const UpdateMode half_second = UpdateMode::reactive(0.5);
    const UpdateMode flat_out = UpdateMode::continuous();
    const struct {
        const char* what;
        LaunchOptions options;
        std::uint32_t fps;
        bool hidden;
        FrameLoop loop;
    } cases[] = {
        {"60 fps", {}, 60, false, {every60, every30}},
        {"30 fps", {}, 30, false, {every30, every30}},
        {"hidden", {}, 60, true, {half_second, half_second}},
        {"fps 0 from a hand-edited file", {}, 0, false, {every60, every30}},
        {"--bench", with([](LaunchOptions& o) { o.bench = 5.0f; }), 30, true, {flat_out, flat_out}},
        {"--shot", with([](LaunchOptions& o) { o.shot = "s.png"; }), 60, true, {flat_out, flat_out}},
        {"--selftest", with([](LaunchOptions& o) { o.selftest = true; }), 30, true, {every60, every60}},
        {"--selftest --bench", with([](LaunchOptions& o) { o.selftest = true; o.bench = 1.0f; }), 60, false,
         {every60, every60}},
    };
    for (const auto& c : cases) EXPECT_EQ(frame_loop_for(c.options, c.fps, c.hidden), c.loop) << c.what;
    // The self-test's period is 16,666,667 ns.
    EXPECT_NEAR(every60.wait_seconds, 16'666'667e-9, 1e-9);
}

// A game with only the power plugin and one camera. The constructor already runs a frame, so a
// test starts with the plugin's state settled for a visible window.
struct Power : view_test::ViewApp {
    explicit Power(LaunchOptions options = {}) {
        world().insert_resource(std::move(options));
        world().insert_resource(korvalde::save::Settings{});
        add<korvalde::view::power::PowerPlugin>();
        world().spawn_with(engine::platform::Camera2d{});
        frame();
    }
    // Only queues the message; the effect shows after the next frame().
    void occlude(bool occluded) { world().write_message(engine::platform::WindowOccluded{occluded}); }
    // Counts exact matches at Info level over the whole life of the game, so the expected numbers
    // add up within a test.
    std::ptrdiff_t lines(const std::string& text) {
        const auto& log = world().resource<engine::Log>().lines;
        return std::count_if(log.begin(), log.end(), [&](const auto& l) {
            return l.first == engine::Level::Info && l.second == "korvalde::view::power: " + text;
        });
    }
    bool camera_active() {
        return world().get<engine::platform::Camera2d>(world().single<engine::platform::Camera2d>())->active;
    }
};

TEST(FramePacing, HiddenWindow) {
    Power game;
    EXPECT_FALSE(game.world().resource<Hidden>().value);
    // Starting visible is not a change, so the first frame must not log anything.
    EXPECT_EQ(game.lines("window hidden: false"), 0);
    EXPECT_EQ(game.world().resource<FrameLoop>().focused_mode, UpdateMode::reactive(1.0 / 60.0));

    game.occlude(true);
    game.frame();
    EXPECT_TRUE(game.world().resource<Hidden>().value);
    EXPECT_EQ(game.lines("window hidden: true"), 1);
    EXPECT_FALSE(game.camera_active());
    // The cap on a single time step is raised from 0.25 s to 600 s while hidden. With the usual
    // cap, each half-second wake-up would lose half of its time.
    EXPECT_EQ(game.world().resource<engine::VirtualTime>().max_delta, 600.0f);
    EXPECT_EQ(game.world().resource<FrameLoop>().unfocused_mode, UpdateMode::reactive(0.5));
    // Occlusion is reported on change only: the window stays hidden, with no new line.
    game.frame();
    game.frame();
    EXPECT_TRUE(game.world().resource<Hidden>().value);
    EXPECT_EQ(game.lines("window hidden: true"), 1);

    // At 4x speed each half-second wake-up makes up 2 s of game time, not a clamped 1 s.
    auto& virt = game.world().resource_mut<engine::VirtualTime>();
    // The cap applies to the real step before the speed multiplies it: 0.5 x 4 = 2 s gets through,
    // where a cap of 0.25 would leave 0.25 x 4 = 1 s.
    virt.relative_speed = 4.0f;
    const double before = virt.elapsed;
    game.frame(0.5);
    EXPECT_DOUBLE_EQ(game.world().resource<engine::VirtualTime>().elapsed - before, 2.0);

    game.occlude(false);
    game.frame();
    EXPECT_EQ(game.lines("window hidden: false"), 1);
    // Coming back has to undo everything that hiding changed, or the window would stay blank and
    // the raised cap would let one long stall through as a single huge step.
    EXPECT_TRUE(game.camera_active());
    EXPECT_EQ(game.world().resource<engine::VirtualTime>().max_delta, 0.25f);

    // A window of no size counts as hidden.
    game.world().resource_mut<engine::platform::Window>().physical_height = 0;
    game.frame();
    // The count is 2 because the occlusion earlier in this test logged the first line. A zero
    // height alone is enough; the width is untouched.
    EXPECT_EQ(game.lines("window hidden: true"), 2);
}

// Changing the resource is all it takes: the next frame picks up the new rate with no message or
// restart. The unfocused rate stays at 30 and is not halved to 15.
TEST(FramePacing, FrameRateSettingTakesEffectAtOnce) {
    Power game;
    game.world().resource_mut<korvalde::save::Settings>().fps = 30;
    game.frame();
    EXPECT_EQ(game.world().resource<FrameLoop>(), (FrameLoop{UpdateMode::reactive(1.0 / 30.0), UpdateMode::reactive(1.0 / 30.0)}));
}

// Hiding is still noticed and logged, but none of its savings apply: the camera stays active, the
// step cap stays at 0.25 and the loop stays continuous. Otherwise a hidden window would have no
// picture to capture.
TEST(FramePacing, ScreenshotsKeepDrawingWhileHidden) {
    Power game(with([](LaunchOptions& o) { o.shot = "s.png"; }));
    game.occlude(true);
    game.frame();
    EXPECT_EQ(game.lines("window hidden: true"), 1);
    EXPECT_TRUE(game.camera_active());
    EXPECT_EQ(game.world().resource<engine::VirtualTime>().max_delta, 0.25f);
    EXPECT_EQ(game.world().resource<FrameLoop>(), (FrameLoop{UpdateMode::continuous(), UpdateMode::continuous()}));
}

}  // namespace
