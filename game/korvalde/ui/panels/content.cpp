/*
 * Chooses the view builder for the open tab and lets it fill the given panel from the shared
 * context.
 */
#include "game/korvalde/ui/panels/context.hpp"
#include "game/korvalde/ui/panels/tabs.hpp"

namespace korvalde::ui::panels {

void build_panel_content(engine::World& world, engine::Entity panel, const tools::PanelTab& tab,
                         const PanelContext& context) {
    using View = tools::PanelTab::View;
    // There is no default case, so a compiler that warns about switches can point out a view
    // without a builder. Inspect alone also needs the id of its building.
    switch (tab.view) {
        case View::Build: buildings(world, panel, context); break;
        case View::Production: production(world, panel, context); break;
        case View::Research: research(world, panel, context); break;
        case View::Logistics: logistics(world, panel, context); break;
        case View::Inspect: inspect(world, panel, context, tab.building); break;
    }
}

}  // namespace korvalde::ui::panels
