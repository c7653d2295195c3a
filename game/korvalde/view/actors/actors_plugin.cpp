#include "game/korvalde/view/actors/actors_plugin.hpp"

#include <string>

#include "game/korvalde/view/actors/miner_systems.hpp"
#include "game/korvalde/view/ordering.hpp"

namespace korvalde::view::actors {

void ActorsPlugin::build(engine::App& app) {
    app.add_systems(engine::Startup, engine::system("build_ladder_art", build_ladder_art));
    // Chained, so a miner dressed in a frame is placed in the same frame.
    app.add_systems(engine::Update,
                    engine::chain({engine::system("dress_new_miners", dress_new_miners),
                                   engine::system("despawn_orphan_views", despawn_orphan_views),
                                   engine::system(std::string(PLACE_MINERS), place_miners).after(CAMERA_MOVED)}));
}

}  // namespace korvalde::view::actors
