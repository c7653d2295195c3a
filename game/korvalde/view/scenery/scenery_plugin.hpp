#pragma once
// The surface scenery: the fixed headframe, cabin, shed, heaps and lamps, and the plants that grow, sway and fall.
#include <string>

#include "engine/core/app.hpp"

namespace korvalde::view::scenery {

struct SceneryPlugin : engine::Plugin {
    std::string name() const override { return "korvalde::view::scenery::SceneryPlugin"; }
    void build(engine::App& app) override;
};

}  // namespace korvalde::view::scenery
