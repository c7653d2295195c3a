#pragma once
// Particles: smoke, fireflies, dust and the effects of the simulation's events.
#include <string>

#include "engine/core/app.hpp"

namespace korvalde::view::fx {

struct FxPlugin : engine::Plugin {
    std::string name() const override { return "korvalde::view::fx::FxPlugin"; }
    void build(engine::App& app) override;
};

}  // namespace korvalde::view::fx
