/*
 * Registers the sky's systems, one to spawn its entities at startup and one to place them each
 * frame.
 */
#include "game/korvalde/view/sky/sky_plugin.hpp"

#include "game/korvalde/view/ordering.hpp"
#include "game/korvalde/view/sky/setup_sky.hpp"
#include "game/korvalde/view/sky/update_sky.hpp"

namespace korvalde::view::sky {

void SkyPlugin::build(engine::App& app) {
    app.add_systems(engine::Startup, engine::system("setup_sky", setup_sky));
    // Running before the camera has moved would place the sky for the previous frame's view.
    app.add_systems(engine::Update, engine::system("update_sky", update_sky).after(CAMERA_MOVED));
}

}  // namespace korvalde::view::sky
