/*
 * Registers the tools' shared state, the startup spawn and a chain of Update systems. The spawn
 * waits for the HUD and the panels. In the chain, notices are shown after the events are read, so
 * news can appear in the same frame.
 */
#include "game/korvalde/ui/tools/tools_plugin.hpp"

#include "game/korvalde/ui/ordering.hpp"
#include "game/korvalde/ui/tools/build_tool.hpp"
#include "game/korvalde/ui/tools/notice.hpp"
#include "game/korvalde/ui/tools/tools.hpp"
#include "game/korvalde/view/ordering.hpp"

namespace korvalde::ui::tools {

void ToolsPlugin::build(engine::App& app) {
    app.init_resource<Tools>();
    app.init_resource<Notice>();
    app.add_systems(engine::Startup,
                    engine::system(std::string(SPAWN_TOOLS_UI), spawn_tools_ui).after(BUILD_HUD).after(SPAWN_PANELS));
    // The press state and the message cursor live in the lambdas' captures, which is why these are
    // mutable: each must survive from frame to frame.
    auto chain = engine::chain(
        {engine::system("korvalde::ui::tools::update_ghost",
                        [state = GhostState{}](engine::World& w) mutable { update_ghost(w, state); }),
         engine::system("korvalde::ui::tools::notices_from_events",
                        [cursor = engine::MessageCursor<mine_sim::SimEvent>{}](engine::World& w) mutable {
                            notices_from_events(w, cursor);
                        }),
         engine::system("korvalde::ui::tools::show_notices", show_notices)});
    // The ghost turns the pointer into a world point through the view area, so the camera must
    // have moved first.
    chain.front().after(view::CAMERA_MOVED);
    app.add_systems(engine::Update, std::move(chain));
}

}  // namespace korvalde::ui::tools
