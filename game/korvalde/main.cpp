// The program's entry: the command line, the window, the shared resources, the game's
// plugins, then the engine's frame loop until the game asks to exit.
#include <cstdio>
#include <string_view>
#include <utility>

#include "game/korvalde/cli/display_check.hpp"
#include "game/korvalde/cli/launch_options.hpp"
#include "game/korvalde/cli/load_sim_config.hpp"
#include "game/korvalde/cli/start_up.hpp"

int main(int argc, char** argv) {
    korvalde::LaunchOptions options = korvalde::parse_launch_options(argc, argv);
    if (options.unrecognised) {
        // Before any window or file, so a mistyped option costs nothing.
        const std::string_view usage = korvalde::usage_text();
        std::fwrite(usage.data(), 1, usage.size(), stdout);
        std::fputc('\n', stdout);
        return 0;
    }
    if (const auto missing = korvalde::cli::missing_display()) {
        // Before the world is loaded or saved: nobody would see it play.
        std::fputs(missing->c_str(), stderr);
        return 1;
    }
    engine::App app;
    korvalde::cli::add_default_plugins(app, korvalde::cli::primary_window(options));
    korvalde::cli::insert_start_resources(app, korvalde::cli::load_sim_config(), std::move(options));
    korvalde::cli::add_game_plugins(app);
    app.add_systems(engine::FixedUpdate, engine::system("run_sim_tick", korvalde::cli::run_sim_tick));
    return app.run();
}
