#include "game/korvalde/view/light/light_plugin.hpp"

#include <string>

#include "game/korvalde/view/light/flicker.hpp"
#include "game/korvalde/view/light/light_grid.hpp"
#include "game/korvalde/view/light/setup_light.hpp"
#include "game/korvalde/view/light/update_light_grid.hpp"
#include "game/korvalde/view/ordering.hpp"

namespace korvalde::view::light {

void LightPlugin::build(engine::App& app) {
    app.add_systems(engine::Startup, engine::system("setup_light", setup_light));
    // The grid sees this frame's view and miner positions. The flicker waits for every
    // system that spawns or moves halos: a halo spawned at alpha 1 is flickered before it
    // is first drawn, and glow and light share this frame's x.
    app.add_systems(engine::Update,
                    std::vector<engine::SystemConfig>{
                        engine::system("update_light_grid",
                                       [grid = LightGrid{}](engine::World& w) mutable { update_light_grid(w, grid); })
                            .after(CAMERA_MOVED)
                            .after(PLACE_MINERS),
                        engine::system("flicker_lanterns", flicker_lanterns)
                            .after(PLACE_LAMP_HALOS)
                            .after(PLACE_MINERS)
                            .after(SYNC_BUILDING_SPRITES),
                    });
}

}  // namespace korvalde::view::light
