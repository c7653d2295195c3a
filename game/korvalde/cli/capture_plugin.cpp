/*
 * Registers the systems behind the automation options: one that applies the launch options at
 * PostStartup, and a group at Update that watches the clock or the frame count.
 */
#include "game/korvalde/cli/capture_plugin.hpp"

#include <optional>
#include <vector>

#include "engine/platform/window.hpp"
#include "game/korvalde/cli/apply_launch_options.hpp"
#include "game/korvalde/cli/bench_frames.hpp"
#include "game/korvalde/cli/minimize_and_quit.hpp"
#include "game/korvalde/cli/scripted_play.hpp"
#include "game/korvalde/cli/selftest.hpp"
#include "game/korvalde/cli/take_shot.hpp"

namespace korvalde::cli {

// The mutable captures are the systems' memory between frames, so each App built with this plugin
// starts with fresh state.
void CapturePlugin::build(engine::App& app) {
    // This has to come before the first Update, since the shot, the benchmark and the self-test
    // all work on the world these options set up.
    app.add_systems(engine::PostStartup, engine::system("apply_launch_options", apply_launch_options));
    // Unordered among themselves; each does nothing unless its option is given.
    app.add_systems(
        engine::Update,
        std::vector<engine::SystemConfig>{
            engine::system("take_shot",
                           [requested_at = std::optional<float>{}](engine::World& w) mutable {
                               // Empty until take_shot fills it; passed by reference so that the
                               // value lasts into later frames.
                               take_shot(w, requested_at);
                           }),
            engine::system("bench_frames",
                           [frame_ms = std::vector<float>{}](engine::World& w) mutable { bench_frames(w, frame_ms); }),
            engine::system("selftest",
                           [state = SelftestState{}](engine::World& w) mutable { selftest(w, state); }),
            engine::system("minimize_and_quit",
                           [requested = false](engine::World& w) mutable { minimize_and_quit(w, requested); })
                .run_if([](const engine::World& w) { return w.has_resource<engine::platform::Window>(); }),
            engine::system("scripted_play", scripted_play),
        });
}

}  // namespace korvalde::cli
