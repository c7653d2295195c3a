#pragma once
// Persistence as one engine plugin: settings, the world's load at start, its saves and
// its replacement by a new world.
#include <string>

#include "engine/core/app.hpp"

namespace korvalde::save {

struct SavePlugin : engine::Plugin {
    std::string name() const override { return "korvalde::save::SavePlugin"; }
    void build(engine::App& app) override;
};

}  // namespace korvalde::save
