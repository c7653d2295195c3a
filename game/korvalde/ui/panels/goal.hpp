#pragma once
// The goal box: one step at a time along the road to the first mechanical drill.
#include <optional>
#include <string>

#include "engine/core/world.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/store.hpp"

namespace korvalde::ui::panels {

// The current step's text; none once a drill has dug a tile.
std::optional<std::string> goal_text(const mine_sim::factory::Factory& factory, const mine_sim::Store& store);

// Update: writes the goal text and shows or hides the box.
void update_goal(engine::World& world);

}  // namespace korvalde::ui::panels
