/*
 * Combines occlusion messages and the window's size into one Hidden flag, and logs only when that
 * flag flips.
 */
#include "game/korvalde/view/power/window_hidden.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/korvalde/view/power/hidden.hpp"

namespace korvalde::view::power {

void window_hidden(engine::World& world, HiddenState& state) {
    // Of several messages the last one wins; without any, the earlier value stays.
    state.cursor.for_each(world, [&](const engine::platform::WindowOccluded& m) { state.occluded = m.occluded; });
    const auto* window = world.try_resource<engine::platform::Window>();
    // Without a window resource the messages alone decide.
    const bool empty = window != nullptr && (window->physical_width == 0 || window->physical_height == 0);
    const bool hidden = state.occluded || empty;
    if (!world.set_if_neq(Hidden{hidden})) return;
    world.resource_mut<engine::Log>().info("korvalde::view::power",
                                           std::string("window hidden: ") + (hidden ? "true" : "false"));
}

}  // namespace korvalde::view::power
