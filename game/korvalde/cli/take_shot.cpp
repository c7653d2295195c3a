/*
 * Works as a small state machine kept in requested_at: empty while the wait runs, then the time of
 * the request. Once it is set, later calls only compare the clock with it until the exit message
 * goes out, so the picture is requested once.
 */
#include "game/korvalde/cli/take_shot.hpp"

#include "engine/core/app.hpp"
#include "engine/platform/screenshot.hpp"
#include "game/korvalde/cli/launch_options.hpp"
#include "game/korvalde/cli/shot_target.hpp"

namespace korvalde::cli {

void take_shot(engine::World& world, std::optional<float>& requested_at) {
    const LaunchOptions& options = world.resource<LaunchOptions>();
    const ShotTarget* target = world.try_resource<ShotTarget>();
    if (!options.shot || target == nullptr) return;
    const float elapsed = world.resource<engine::RealTime>().elapsed_f32();
    if (requested_at) {
        if (elapsed > *requested_at + SHOT_EXIT_AFTER_SECONDS) world.write_message(engine::AppExit::success());
        return;
    }
    // With a wait of 2, a request made at 2.01 s leads to the exit once the clock passes 3.51 s.
    if (!(elapsed > options.wait)) return;
    // The renderer writes the file after the next frame; a bad path only logs an error.
    world.queue([request = engine::platform::ScreenshotRequest{target->image, *options.shot}](engine::World& w) {
        w.spawn_with(request);
    });
    requested_at = elapsed;
}

}  // namespace korvalde::cli
