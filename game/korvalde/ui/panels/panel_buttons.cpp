/*
 * Turns a press on the dock or the side panel into one of two effects. Opening, closing and
 * picking write straight to the shared tools::Tools resource, which refresh_panel reads when it
 * decides what to show. Targets, priorities, demolition and research are wrapped in an Action and
 * handed to tools::issue_action, so the Factory is not written here.
 */
#include "game/korvalde/ui/panels/panel_buttons.hpp"

#include <algorithm>

#include "engine/core/skip.hpp"
#include "game/korvalde/ui/hud.hpp"
#include "game/korvalde/ui/nodes.hpp"
#include "game/korvalde/ui/tools/notice.hpp"
#include "game/korvalde/ui/tools/target_steps.hpp"
#include "sim/mine_sim/factory/factory.hpp"

namespace korvalde::ui::panels {

using mine_sim::factory::Action;

namespace {

// Starts from the value the button was spawned with, not the current target: two presses before
// the panel is rebuilt ask for the same target, not for two steps.
std::uint32_t stepped(Step direction, std::uint32_t value, std::uint32_t step) {
    return direction == Step::Down ? tools::step_down(value, step) : tools::step_up(value, step);
}

}  // namespace

void toggle_stock_panel(engine::World& world) {
    if (const auto panel = engine::single_or_skip<StockPanel>(world, "korvalde::ui::panels::toggle_stock_panel"))
        toggle_display(world, *panel);
}

// The selection is dropped whichever way the tab goes, because refresh_panel shows no view while
// tools.holding() is true.
void press_dock_tab(engine::World& world, const tools::PanelTab& tab) {
    auto& tools = world.resource_mut<tools::Tools>();
    tools.selected = tools::NO_KIND;
    if (tools.tab == tab) tools.tab.reset();
    else tools.tab = tab;
}

void pick_building(engine::World& world, mine_sim::data::Kind kind) {
    world.resource_mut<tools::Tools>().selected = static_cast<std::uint8_t>(kind);
}

void open_research_tab(engine::World& world) { world.resource_mut<tools::Tools>().tab = tools::PanelTab::research(); }

void step_wood_target(engine::World& world, Step direction, std::uint32_t value, std::uint32_t step) {
    tools::issue_action(world, Action{Action::SetWoodTarget{stepped(direction, value, step)}});
}

void step_target(engine::World& world, Step direction, std::uint32_t value, std::uint32_t step,
                 mine_sim::data::Process process) {
    tools::issue_action(world, Action{Action::SetTarget{process, stepped(direction, value, step)}});
}

void set_priority(engine::World& world, mine_sim::data::Priority priority, mine_sim::data::Process process) {
    tools::issue_action(world, Action{Action::SetPriority{process, priority}});
}

void demolish(engine::World& world, std::uint32_t building) {
    tools::issue_action(world, Action{Action::Demolish{building}});
}

// The queue is searched at the press, so a card spawned before the tech was queued still cancels
// it.
void toggle_research(engine::World& world, mine_sim::data::Tech tech) {
    const auto& queue = world.resource<mine_sim::factory::Factory>().queue;
    if (std::find(queue.begin(), queue.end(), tech) != queue.end())
        tools::issue_action(world, Action{Action::CancelResearch{tech}});
    else
        tools::issue_action(world, Action{Action::StartResearch{tech}});
}

}  // namespace korvalde::ui::panels
