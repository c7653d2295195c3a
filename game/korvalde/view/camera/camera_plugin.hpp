#pragma once
// The world view's camera: its rig resource and the camera entity.
#include <string>

#include "engine/core/app.hpp"

namespace korvalde::view::camera {

struct CameraPlugin : engine::Plugin {
    std::string name() const override { return "korvalde::view::camera::CameraPlugin"; }
    void build(engine::App& app) override;
};

}  // namespace korvalde::view::camera
