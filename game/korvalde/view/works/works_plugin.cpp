/*
 * Registers the works systems with the app. The art is built in PreStartup, so both Update systems
 * find it ready; each of them runs after CAMERA_MOVED, with no order declared between the two.
 */
#include "game/korvalde/view/works/works_plugin.hpp"

#include <string>

#include "game/korvalde/view/ordering.hpp"
#include "game/korvalde/view/works/building_sprites.hpp"
#include "game/korvalde/view/works/piles.hpp"
#include "game/korvalde/view/works/works_art.hpp"

namespace korvalde::view::works {

void WorksPlugin::build(engine::App& app) {
    app.add_systems(engine::PreStartup, engine::system("build_works_art", build_works_art));
    // The mutable lambda owns the BuildingViews, so they persist from one run to the next.
    app.add_systems(engine::Update, engine::system(std::string(SYNC_BUILDING_SPRITES),
                                                   [views = BuildingViews{}](engine::World& w) mutable {
                                                       sync_building_sprites(w, views);
                                                   })
                                        .after(CAMERA_MOVED));
    app.add_systems(engine::Update, engine::system("sync_piles", sync_piles).after(CAMERA_MOVED));
}

}  // namespace korvalde::view::works
