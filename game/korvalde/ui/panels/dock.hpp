#pragma once
// The dock at the bottom of the screen, the empty side panel and the goal box: spawned
// once, with the dock's keys and the highlight of the open tab.
#include <array>
#include <string_view>

#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"
#include "game/korvalde/ui/tools/tools.hpp"

namespace korvalde::ui::panels {

struct DockTab {
    tools::PanelTab tab;
    std::string_view label;  // two spaces before the key
    engine::platform::KeyCode key;
};

inline constexpr std::array<DockTab, 4> DOCK_TABS{{
    {tools::PanelTab::build(), "Stavať  B", engine::platform::KeyCode::B},
    {tools::PanelTab::production(), "Výroba  P", engine::platform::KeyCode::P},
    {tools::PanelTab::research(), "Výskum  T", engine::platform::KeyCode::T},
    {tools::PanelTab::logistics(), "Logistika  L", engine::platform::KeyCode::L},
}};

// Startup, after the HUD: the dock, the side panel (hidden) and the goal box (hidden).
void spawn(engine::World& world);

// Update: B, P, T and L open or close their view and drop the held building; R shows
// or hides the stock panel.
void panel_hotkeys(engine::World& world);

// Update: the open tab's label, and Build's while a building is held, in gold.
void highlight_dock(engine::World& world);

}  // namespace korvalde::ui::panels
