#include "game/korvalde/view/plugin.hpp"

#include "game/korvalde/view/camera/camera_plugin.hpp"

namespace korvalde::view {

void ViewPlugin::build(engine::App& app) {
    app.add_plugin<camera::CameraPlugin>();
}

}  // namespace korvalde::view
