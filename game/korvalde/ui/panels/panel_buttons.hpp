#pragma once
// What the dock's and the panels' buttons do. Each observer acts on the values captured
// when its button was spawned; those that change the factory only queue an action.
#include <cstdint>

#include "engine/core/world.hpp"
#include "game/korvalde/ui/tools/tools.hpp"
#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/data/priority.hpp"
#include "sim/mine_sim/data/process.hpp"
#include "sim/mine_sim/data/tech.hpp"

namespace korvalde::ui::panels {

// Shows or hides the stock panel; nothing while there is not exactly one.
void toggle_stock_panel(engine::World& world);
// Drops the held building; closes the tab when it is the one open, else opens it.
void press_dock_tab(engine::World& world, const tools::PanelTab& tab);
// Puts the kind in the hand; the tab stays.
void pick_building(engine::World& world, mine_sim::data::Kind kind);
void open_research_tab(engine::World& world);

enum class Step : std::uint8_t { Down, Up };

// SetWoodTarget with the shown value stepped by `step`.
void step_wood_target(engine::World& world, Step direction, std::uint32_t value, std::uint32_t step);
// SetTarget of the process with the shown value stepped by `step`.
void step_target(engine::World& world, Step direction, std::uint32_t value, std::uint32_t step,
                 mine_sim::data::Process process);
void set_priority(engine::World& world, mine_sim::data::Priority priority, mine_sim::data::Process process);
void demolish(engine::World& world, std::uint32_t building);
// Cancels the tech when it is queued at the moment of the press, else starts it.
void toggle_research(engine::World& world, mine_sim::data::Tech tech);

}  // namespace korvalde::ui::panels
