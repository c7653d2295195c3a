/*
 * Compares the real time since start with two delays and asks for a minimised window or an exit.
 */
#include "game/korvalde/cli/minimize_and_quit.hpp"

#include "engine/core/app.hpp"
#include "engine/platform/window.hpp"
#include "game/korvalde/cli/launch_options.hpp"

namespace korvalde::cli {

void minimize_and_quit(engine::World& world, bool& requested) {
    const LaunchOptions& options = world.resource<LaunchOptions>();
    const float elapsed = world.resource<engine::RealTime>().elapsed_f32();
    // The latch matters: without it a window the player restored would be minimised again on the
    // next frame.
    const bool minimize = options.minimize && !requested && elapsed > MINIMIZE_AFTER_SECONDS;
    // An absent option makes this false before its value is read.
    const bool quit = options.quit && elapsed > *options.quit;
    if (minimize) {
        world.resource_mut<engine::platform::Window>().minimize_request = true;
        requested = true;
    }
    if (quit) world.write_message(engine::AppExit::success());
}

}  // namespace korvalde::cli
