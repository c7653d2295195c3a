/*
 * Checks what start-up derives from the launch options: the primary window and the resources in
 * the world. Resources go into the app first and the plugins second, and the tests look at the
 * world without running a frame. Adding the plugins a second time has to end the program.
 */
#include "game/korvalde/cli/start_up.hpp"

#include <gtest/gtest.h>

#include "engine/platform/camera.hpp"
#include "game/korvalde/save/load_request.hpp"
#include "game/tests/cli/game_fixture.hpp"

namespace {

using engine::platform::PresentMode;
using korvalde::parse_launch_options;
using korvalde::cli::primary_window;

// Options go through the real parser, so a refused value reaches primary_window as if not given:
// 800x0 falls back to 1440x860 as a pair, not to 800x860. Of the two bench rows, just the accepted
// one turns vsync off.
TEST(StartUp, PrimaryWindow) {
    struct {
        std::vector<std::string_view> args;
        std::uint32_t width, height;
        PresentMode present;
    } cases[] = {
        {{}, 1440, 860, PresentMode::AutoVsync},
        {{"--size", "800x600"}, 800, 600, PresentMode::AutoVsync},
        {{"--size", "800x0"}, 1440, 860, PresentMode::AutoVsync},
        {{"--bench", "2"}, 1440, 860, PresentMode::AutoNoVsync},
        {{"--bench", "-2"}, 1440, 860, PresentMode::AutoVsync},  // not given
    };
    for (const auto& c : cases) {
        const auto window = primary_window(parse_launch_options(c.args));
        EXPECT_EQ(window.title, "Korvalde");
        EXPECT_EQ(window.physical_width, c.width);
        EXPECT_EQ(window.physical_height, c.height);
        EXPECT_EQ(window.scale_factor, 1.0f);
        EXPECT_EQ(window.present_mode, c.present);
    }
}

TEST(StartUp, ResourcesKeptByThePlugins) {
    cli_test::TempAppData data;
    engine::App app;
    mine_sim::config::SimConfig config;
    config.seconds_per_day = 90.0f;
    const auto options = parse_launch_options({"--seed", "9", "--warp", "3", "--save", "w.json"});
    korvalde::cli::insert_start_resources(app, config, options);
    korvalde::cli::add_game_plugins(app);
    const auto& world = app.world();
    EXPECT_EQ(world.resource<mine_sim::config::SimConfig>(), config);
    EXPECT_EQ(world.resource<korvalde::LaunchOptions>(), options);
    EXPECT_EQ(world.resource<korvalde::save::LoadRequest>(), (korvalde::save::LoadRequest{9, "w.json"}));
    EXPECT_EQ(world.resource<engine::platform::ClearColor>().color, engine::platform::BLACK);
    // The division is done in double and then rounded to float; the exact comparison relies on the
    // timestep being rounded the same way.
    EXPECT_EQ(world.resource<engine::FixedTime>().timestep, static_cast<float>(1.0 / 30.0));
    for (const char* name : {"mine_sim::SimPlugin", "korvalde::save::SavePlugin", "korvalde::view::ViewPlugin",
                             "korvalde::ui::UiPlugin", "korvalde::cli::CapturePlugin"})
        EXPECT_TRUE(app.has_plugin(name)) << name;
}

TEST(StartUpDeath, GamePluginsOnlyOnce) {
    cli_test::TempAppData data;
    engine::App app;
    korvalde::cli::insert_start_resources(app, {}, {});
    korvalde::cli::add_game_plugins(app);
    // EXPECT_DEATH runs its statement in a child process, so the abort does not end the test run.
    EXPECT_DEATH(korvalde::cli::add_game_plugins(app), "plugin added twice: mine_sim::SimPlugin");
}

}  // namespace
