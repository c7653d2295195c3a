/*
 * Wires the interface into the app: it sets up frame timing, the starting speed and the restart
 * confirmation, adds the panels and tools plugins, then schedules the HUD's build at startup and
 * six systems on update.
 */
#include "game/korvalde/ui/plugin.hpp"

#include <vector>

#include "engine/core/frame_time.hpp"
#include "game/korvalde/ui/hud.hpp"
#include "game/korvalde/ui/ordering.hpp"
#include "game/korvalde/ui/panels/panels_plugin.hpp"
#include "game/korvalde/ui/refresh.hpp"
#include "game/korvalde/ui/shortcuts.hpp"
#include "game/korvalde/ui/tools/tools_plugin.hpp"

namespace korvalde::ui {

void UiPlugin::build(engine::App& app) {
    engine::FrameTimeDiagnosticsPlugin diagnostics;
    diagnostics.history_length = 120;
    // This is 2 / (n + 1) with n = 120, about 0.0165, the usual weight of an exponential average
    // over n samples; change it along with history_length.
    diagnostics.smoothing = 2.0f / 121.0f;
    app.add_plugin(diagnostics);
    // The saved speed starts nonzero, so even the first pause has one to return to.
    app.insert_resource(Pace{1.0f, 1.0f});
    app.init_resource<Confirm>();
    app.add_plugin<panels::PanelsPlugin>();
    app.add_plugin<tools::ToolsPlugin>();
    app.add_systems(engine::Startup, engine::system(std::string(BUILD_HUD), ui::build));
    app.add_systems(engine::Update, std::vector<engine::SystemConfig>{
                                        engine::system("ui_hotkeys", ui_hotkeys),
                                        engine::system("apply_speed", apply_speed),
                                        engine::system("refresh_facts", refresh_facts),
                                        engine::system("refresh_stock", refresh_stock),
                                        engine::system("style_buttons", style_buttons),
                                        engine::system("apply_window_settings", apply_window_settings),
                                    });
}

}  // namespace korvalde::ui
