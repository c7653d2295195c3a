/*
 * Hooks the panels into the app: spawning runs once at Startup, after BUILD_HUD, and the hotkeys,
 * the side panel, the dock highlight and the goal box are registered under Update.
 */
#include "game/korvalde/ui/panels/panels_plugin.hpp"

#include <vector>

#include "game/korvalde/ui/ordering.hpp"
#include "game/korvalde/ui/panels/dock.hpp"
#include "game/korvalde/ui/panels/goal.hpp"
#include "game/korvalde/ui/panels/refresh.hpp"

namespace korvalde::ui::panels {

void PanelsPlugin::build(engine::App& app) {
    app.add_systems(engine::Startup, engine::system(std::string(SPAWN_PANELS), spawn).after(BUILD_HUD));
    // The lambda owns the PanelRefreshState and is mutable, so timer, signature and shown tab
    // carry over between updates.
    app.add_systems(engine::Update,
                    std::vector<engine::SystemConfig>{
                        engine::system("korvalde::ui::panels::panel_hotkeys", panel_hotkeys),
                        engine::system("korvalde::ui::panels::refresh_panel",
                                       [state = PanelRefreshState{}](engine::World& w) mutable { refresh_panel(w, state); }),
                        engine::system("korvalde::ui::panels::highlight_dock", highlight_dock),
                        engine::system("korvalde::ui::panels::update_goal", update_goal),
                    });
}

}  // namespace korvalde::ui::panels
