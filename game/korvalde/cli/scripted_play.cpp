#include "game/korvalde/cli/scripted_play.hpp"

#include "engine/core/world.hpp"
#include "game/korvalde/cli/launch_options.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/demo/demo.hpp"

namespace korvalde::cli {

void scripted_play(engine::World& world) {
    if (!world.resource<LaunchOptions>().play) return;
    // Two qualifying ticks, so a frame that advances the clock by two still catches one.
    if (world.resource<mine_sim::Clock>().tick % SCRIPTED_STEP_TICKS > 1) return;
    mine_sim::demo::demo_step(world);
}

}  // namespace korvalde::cli
