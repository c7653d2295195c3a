/*
 * Drives the timed launch options (quit, minimise, screenshot, scripted play, benchmark) and the
 * save on closing the window, one frame at a time on a clock the tests move by hand. Each test
 * builds a HeadlessGame from command-line arguments, runs a first frame without a delta, then adds
 * chosen time steps and looks at the exit code, the window, the world or the captured output. The
 * timers fire when the elapsed time is above their limit, not when it equals it, so several tests
 * stop exactly on the limit first and then go slightly past it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/screenshot.hpp"
#include "game/korvalde/cli/shot_target.hpp"
#include "game/korvalde/ui/plugin.hpp"
#include "game/tests/cli/game_fixture.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/factory/factory.hpp"

namespace {

using cli_test::HeadlessGame;

std::size_t requests(engine::World& world) { return world.count<engine::platform::ScreenshotRequest>(); }

TEST(AutomationTimers, QuitInTheFirstFrameAfterTheDelay) {
    HeadlessGame game({"--seed", "3", "--quit", "1"});
    // Steps of 0.5 are exact in binary, so the third frame lands on exactly 1.0 and really tests
    // that reaching the delay is not enough.
    for (const double dt : {0.0, 0.5, 0.5}) {  // elapsed 0, 0.5, 1.0: not yet
        game.frame(dt);
        EXPECT_FALSE(game.app->exit_code().has_value()) << game.seconds;
    }
    game.frame(0.01);
    EXPECT_EQ(game.app->exit_code(), 0);
}

TEST(AutomationTimers, MinimiseOnceAfterTwoSecondsThenQuit) {
    HeadlessGame game({"--seed", "3", "--minimize", "--quit", "5"});
    // This reference is read again after later frames, so it relies on the Window resource staying
    // where it is in memory.
    auto& window = game.world().resource_mut<engine::platform::Window>();
    game.frame();
    game.frame(2.0);
    EXPECT_FALSE(window.minimize_request);
    game.frame(0.1);
    EXPECT_TRUE(window.minimize_request);
    window.minimize_request = false;  // the window loop clears it once done
    game.frame(2.9);                  // elapsed 5.0: not above the quit delay
    EXPECT_FALSE(window.minimize_request);
    EXPECT_FALSE(game.app->exit_code().has_value());
    game.frame(0.01);
    // The elapsed time is still above two seconds, but the cleared request must not come back:
    // minimising happens once per run.
    EXPECT_FALSE(window.minimize_request);
    EXPECT_EQ(game.app->exit_code(), 0);
}

TEST(AutomationTimers, ScreenshotAfterTheWaitThenExit) {
    struct {
        std::vector<std::string_view> wait;
        // The wait the game should use; with no --wait argument that is the default of 2 seconds.
        double seconds;
    } cases[] = {{{}, 2.0}, {{"--wait", "0.5"}, 0.5}};
    for (const auto& c : cases) {
        std::vector<std::string_view> args{"--seed", "3", "--shot", "pic.png"};
        args.insert(args.end(), c.wait.begin(), c.wait.end());
        HeadlessGame game(args);
        game.frame();
        game.frame(c.seconds);
        EXPECT_EQ(requests(game.world()), 0u) << c.seconds;  // not above the wait yet
        game.frame(0.1);
        ASSERT_EQ(requests(game.world()), 1u) << c.seconds;
        for (auto [e, request] : game.world().query<const engine::platform::ScreenshotRequest>()) {
            EXPECT_EQ(request.path, "pic.png");
            EXPECT_EQ(request.image, game.world().resource<korvalde::cli::ShotTarget>().image);
        }
        // The exit is timed from the request, not from the start. With the default wait the
        // request comes at 2.1 s, so the game still runs at 3.6 s and ends at 3.61 s.
        game.frame(1.5);  // not more than 1.5 s after the request
        EXPECT_FALSE(game.app->exit_code().has_value()) << c.seconds;
        EXPECT_EQ(requests(game.world()), 1u) << c.seconds;  // one request only
        game.frame(0.01);
        EXPECT_EQ(game.app->exit_code(), 0) << c.seconds;
    }
}

TEST(AutomationTimers, ScreenshotWithNoWait) {
    HeadlessGame game({"--seed", "3", "--shot", "pic.png", "--wait", "0"});
    game.frame();
    EXPECT_EQ(requests(game.world()), 0u);  // elapsed 0 is not above 0
    game.frame(0.001);
    EXPECT_EQ(requests(game.world()), 1u);
}

TEST(AutomationTimers, ScriptedPlayEveryFrameOnAQualifyingTick) {
    HeadlessGame game({"--seed", "3", "--play"});
    auto& world = game.world();
    // Set before the first frame, so that no simulation tick runs and the clock stays on tick 0. A
    // scripted step then happens in each of the two frames.
    world.resource_mut<korvalde::ui::Pace>().speed = 0.0f;  // paused from the first frame on
    game.frame();  // tick 0: the first step queues the research
    EXPECT_FALSE(world.resource<mine_sim::factory::Factory>().queue.empty());
    EXPECT_TRUE(world.resource<mine_sim::factory::Factory>().buildings.empty());
    game.frame(0.1);  // still on tick 0 while paused: the next step places the first building
    ASSERT_EQ(world.resource<mine_sim::Clock>().tick, 0u);
    EXPECT_EQ(world.resource<mine_sim::factory::Factory>().buildings.size(), 1u);
}

TEST(AutomationTimers, ScriptedPlayWaitsBetweenQualifyingTicks) {
    HeadlessGame game({"--seed", "3", "--play"});
    game.frame();
    auto& world = game.world();
    // Tick 2 is not one on which the scripted player acts, and the zero speed set below keeps the
    // clock there for both frames.
    world.resource_mut<mine_sim::Clock>().tick = 2;
    // Plain auto makes a copy here; a reference would compare the factory with itself and could
    // not fail.
    const auto before = world.resource<mine_sim::factory::Factory>();
    world.resource_mut<korvalde::ui::Pace>().speed = 0.0f;
    game.frame(0.1);
    game.frame(0.1);
    EXPECT_EQ(world.resource<mine_sim::factory::Factory>(), before);
}

TEST(AutomationTimers, BenchmarkEndsAfterWarmUpAndMeasuredTime) {
    HeadlessGame game({"--seed", "3", "--bench", "1"});
    game.frame();
    for (int i = 0; i < 30; ++i) game.frame(0.1);  // elapsed 3.0: warm-up over, first frame recorded
    EXPECT_FALSE(game.app->exit_code().has_value());
    for (int i = 0; i < 10; ++i) game.frame(0.1);  // elapsed 4.0: not above 3 + 1
    EXPECT_FALSE(game.app->exit_code().has_value());
    testing::internal::CaptureStdout();
    game.frame(0.1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(game.app->exit_code(), 0);
    // One frame recorded at 3.0 s, ten up to 4.0 s and this last one make 12. The rate is 12
    // divided by the nominal 1 second, not by the 1.2 s the frames took. Only the start of the
    // line is compared.
    EXPECT_EQ(out.rfind("BENCH frames 12 fps 12.0 median 100.00 ms", 0), 0u) << out;
}

TEST(AutomationTimers, ZeroSecondBenchmarkPrintsInTheFirstFrameAfterTheWarmUp) {
    HeadlessGame game({"--seed", "3", "--bench", "0"});
    game.frame();
    testing::internal::CaptureStdout();
    // This single step passes both the 3 s warm-up and the end at 3 + 0 s. One frame divided by
    // zero seconds prints as inf, and each percentile is that same frame.
    game.frame(3.5);  // one frame of 3.5 s, recorded alone
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "BENCH frames 1 fps inf median 3500.00 ms p95 3500.00 ms p99 3500.00 ms max 3500.00 ms\n");
    EXPECT_EQ(game.app->exit_code(), 0);
}

// The shell turns the close request into an exit, which persistence saves on in that frame.
TEST(AutomationTimers, ClosingTheWindowSavesAndEndsTheRun) {
    // Declared before the game so that it is destroyed after it, and the folder still exists while
    // the game shuts down.
    const cli_test::TempFolder folder;
    const std::string save = (folder.path() / "w.json").string();
    HeadlessGame game({"--seed", "3", "--save", save});
    game.frame();
    game.frame(0.1);
    EXPECT_FALSE(game.app->exit_code().has_value());
    EXPECT_FALSE(std::filesystem::exists(save));
    game.world().write_message(engine::platform::WindowCloseRequested{});
    game.frame(0.1);
    EXPECT_EQ(game.app->exit_code(), 0);
    EXPECT_TRUE(std::filesystem::exists(save));
}

}  // namespace
