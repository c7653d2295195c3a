#include "game/korvalde/ui/panels/panels_plugin.hpp"

#include "game/korvalde/ui/ordering.hpp"

namespace korvalde::ui::panels {

void PanelsPlugin::build(engine::App& app) {
    // The panels are not spawned yet; the system already orders the tools' nodes after them.
    app.add_systems(engine::Startup,
                    engine::system(std::string(SPAWN_PANELS), [](engine::World&) {}).after(BUILD_HUD));
}

}  // namespace korvalde::ui::panels
