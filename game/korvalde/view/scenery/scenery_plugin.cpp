/*
 * Registers the scenery systems in three stages: art first, then the fixed scenery, then a chain
 * that runs every frame. The chain places plants before it updates and animates them, so a tree
 * built this frame gets its true size in the same frame.
 */
#include "game/korvalde/view/scenery/scenery_plugin.hpp"

#include <string>
#include <utility>
#include <vector>

#include "game/korvalde/view/ordering.hpp"
#include "game/korvalde/view/scenery/animation.hpp"
#include "game/korvalde/view/scenery/fixed_scenery.hpp"
#include "game/korvalde/view/scenery/lamp_halos.hpp"
#include "game/korvalde/view/scenery/scenery_art.hpp"
#include "game/korvalde/view/scenery/trees.hpp"
#include "game/korvalde/view/scenery/vegetation.hpp"

namespace korvalde::view::scenery {

void SceneryPlugin::build(engine::App& app) {
    app.add_systems(engine::PreStartup, engine::system("paint_scenery_art", paint_scenery_art));
    app.add_systems(engine::Startup, engine::system("spawn_scenery", spawn_scenery));
    // State that must last between frames, such as message cursors and the wheel angle, lives
    // inside the mutable lambdas, which own it by value.
    std::vector<engine::SystemConfig> chain = engine::chain({
        {"spawn_surface_scenery",
         [plants = SurfacePlants{}](engine::World& w) mutable { spawn_surface_scenery(w, plants); }},
        {"update_trees", update_trees},
        {"fall_trees", [state = FallingTrees{}](engine::World& w) mutable { fall_trees(w, state); }},
        {"animate_sways", animate_sways},
        {"update_heaps", update_heaps},
        {"animate_wheel", [angle = WheelAngle{}](engine::World& w) mutable { animate_wheel(w, angle); }},
        {std::string(PLACE_LAMP_HALOS), place_lamp_halos},
    });
    // Plants and halos are placed from ViewArea, so running before the camera has moved would use
    // the previous frame's view.
    for (engine::SystemConfig& system : chain) system.after(CAMERA_MOVED);
    app.add_systems(engine::Update, std::move(chain));
}

}  // namespace korvalde::view::scenery
