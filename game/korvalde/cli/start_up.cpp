/*
 * Builds the window description from the launch options and fills the application in stages:
 * platform and interface, shared resources, then the game's own plugins. The length of the fixed
 * step comes from the simulation's tick constant, so the pace of the world does not depend on the
 * frame rate. run_sim_tick is the link between the two, running the simulation's schedule once for
 * each call.
 */
#include "game/korvalde/cli/start_up.hpp"

#include "engine/platform/camera.hpp"
#include "engine/platform/platform_plugin.hpp"
#include "engine/ui/plugin.hpp"
#include "game/korvalde/cli/capture_plugin.hpp"
#include "game/korvalde/save/load_request.hpp"
#include "game/korvalde/save/save_plugin.hpp"
#include "game/korvalde/ui/plugin.hpp"
#include "game/korvalde/view/plugin.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/plugin.hpp"

namespace korvalde::cli {

engine::platform::Window primary_window(const LaunchOptions& options) {
    engine::platform::Window window;
    window.title = "Korvalde";
    // A given size replaces both dimensions; without one the window is 1440 by 860 physical
    // pixels, which at scale factor 1 are the logical ones too.
    window.physical_width = options.size ? options.size->first : DEFAULT_WIDTH;
    window.physical_height = options.size ? options.size->second : DEFAULT_HEIGHT;
    window.scale_factor = 1.0f;
    // With vsync on, a benchmark's frame times would be held to the display's refresh rate.
    window.present_mode =
        options.bench ? engine::platform::PresentMode::AutoNoVsync : engine::platform::PresentMode::AutoVsync;
    return window;
}

void add_default_plugins(engine::App& app, const engine::platform::Window& window) {
    engine::platform::PlatformPlugin platform;
    platform.window = window;
    app.add_plugin(platform);
    app.add_plugin<engine::ui::UiPlugin>();
    // Nothing closes by itself: a close request ends the run like any other exit.
    app.add_systems(engine::Update,
                    engine::system("exit_on_window_close",
                                   [cursor = engine::MessageCursor<engine::platform::WindowCloseRequested>{}](
                                       engine::World& w) mutable {
                                       // The exit travels as a message, which save_triggers also
                                       // counts as a reason to save.
                                       if (cursor.any(w)) w.write_message(engine::AppExit::success());
                                   }));
}

void insert_start_resources(engine::App& app, mine_sim::config::SimConfig config, LaunchOptions options) {
    app.insert_resource(engine::platform::ClearColor{engine::platform::Color::linear(0.0f, 0.0f, 0.0f, 1.0f)});
    app.insert_resource(engine::FixedTime{mine_sim::TICK_SECONDS});
    app.insert_resource(std::move(config));
    // Must come before the options are moved from below, because it still reads the seed and the
    // path.
    app.insert_resource(save::LoadRequest{options.seed, options.save});
    app.insert_resource(std::move(options));
}

void add_game_plugins(engine::App& app) {
    app.add_plugin<mine_sim::SimPlugin>();
    app.add_plugin<save::SavePlugin>();
    app.add_plugin<view::ViewPlugin>();
    app.add_plugin<ui::UiPlugin>();
    app.add_plugin<CapturePlugin>();
}

void run_sim_tick(engine::World& world) { world.run_schedule(mine_sim::SimTick); }

}  // namespace korvalde::cli
