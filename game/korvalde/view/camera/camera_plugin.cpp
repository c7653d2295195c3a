/*
 * Registers the camera's resources, its startup system and its two chained update systems. Both
 * update systems belong to CAMERA_MOVED, so a system ordered after that set runs once both are
 * done.
 */
#include "game/korvalde/view/camera/camera_plugin.hpp"

#include "game/korvalde/view/camera/camera_control.hpp"
#include "game/korvalde/view/camera/camera_rig.hpp"
#include "game/korvalde/view/camera/spawn_camera.hpp"
#include "game/korvalde/view/camera/update_view_area.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/ordering.hpp"

namespace korvalde::view::camera {

void CameraPlugin::build(engine::App& app) {
    // camera_control fetches the rig without testing for it, so it must exist before the first
    // update.
    app.insert_resource(CameraRig{});
    app.insert_resource(ViewArea{});
    app.configure_set(engine::Update, CAMERA_MOVED);
    app.add_systems(engine::PreStartup, engine::system("spawn_camera", spawn_camera));
    app.add_systems(engine::Update,
                    engine::chain({engine::system("camera_control",
                                                  [state = ControlState{}](engine::World& w) mutable {
                                                      // The state lives inside the mutable lambda and so
                                                      // lasts from frame to frame.
                                                      camera_control(w, state);
                                                  })
                                       .in_set(CAMERA_MOVED),
                                   engine::system("update_view_area", update_view_area).in_set(CAMERA_MOVED)}));
}

}  // namespace korvalde::view::camera
