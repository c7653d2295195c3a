#pragma once
// The light overlay computed from lamps, lanterns and glowing rock, and the flicker of halos.
#include <string>

#include "engine/core/app.hpp"

namespace korvalde::view::light {

struct LightPlugin : engine::Plugin {
    std::string name() const override { return "korvalde::view::light::LightPlugin"; }
    void build(engine::App& app) override;
};

}  // namespace korvalde::view::light
