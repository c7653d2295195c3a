#pragma once
// The miners' sprites, stepladders and lanterns.
#include <string>

#include "engine/core/app.hpp"

namespace korvalde::view::actors {

struct ActorsPlugin : engine::Plugin {
    std::string name() const override { return "korvalde::view::actors::ActorsPlugin"; }
    void build(engine::App& app) override;
};

}  // namespace korvalde::view::actors
