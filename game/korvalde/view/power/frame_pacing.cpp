/*
 * Turns launch options, the frame rate setting and the window's visibility into how long the frame
 * loop waits. frame_loop_for only chooses, by priority; frame_pacing stores the choice and then
 * sets the virtual clock's cap and the cameras to match.
 */
#include "game/korvalde/view/power/frame_pacing.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/camera.hpp"
#include "game/korvalde/cli/launch_options.hpp"
#include "game/korvalde/save/settings.hpp"
#include "game/korvalde/view/power/hidden.hpp"

namespace korvalde::view::power {
namespace {

using engine::platform::FrameLoop;
using engine::platform::UpdateMode;

bool fixed_pace(const LaunchOptions& options) { return options.selftest || options.bench || options.shot; }

}  // namespace

// The first match wins, so a hidden window does not slow a selftest, bench or shot run. The second
// mode is the one without focus: fps 144 gives waits of 1/144 and 1/30 s, while fps 20 gives 1/20
// s for both.
FrameLoop frame_loop_for(const LaunchOptions& options, std::uint32_t fps, bool hidden) {
    if (options.selftest) return {UpdateMode::reactive(1.0 / 60.0), UpdateMode::reactive(1.0 / 60.0)};
    if (options.bench || options.shot) return {UpdateMode::continuous(), UpdateMode::continuous()};
    if (hidden) return {UpdateMode::reactive(HIDDEN_WAIT_SECONDS), UpdateMode::reactive(HIDDEN_WAIT_SECONDS)};
    // Also keeps the divisions below from dividing by zero.
    if (fps == 0) fps = DEFAULT_FPS;
    return {UpdateMode::reactive(1.0 / static_cast<double>(fps)),
            UpdateMode::reactive(1.0 / static_cast<double>(std::min(fps, UNFOCUSED_FPS)))};
}

void frame_pacing(engine::World& world) {
    if (!world.resource_changed<Hidden>() && !world.resource_changed<save::Settings>()) return;
    const LaunchOptions options = world.try_resource<LaunchOptions>() ? world.resource<LaunchOptions>() : LaunchOptions{};
    const auto* settings = world.try_resource<save::Settings>();
    const bool hidden = world.resource<Hidden>().value;
    world.set_if_neq(frame_loop_for(options, settings ? settings->fps : DEFAULT_FPS, hidden));
    // These runs keep their clock cap and their cameras whatever the window's state.
    if (fixed_pace(options)) return;
    world.resource_mut<engine::VirtualTime>().max_delta = hidden ? HIDDEN_MAX_DELTA : VISIBLE_MAX_DELTA;
    for (auto [e, camera] : world.query<engine::platform::Camera2d>()) camera.active = !hidden;
}

}  // namespace korvalde::view::power
