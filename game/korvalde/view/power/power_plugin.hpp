#pragma once
// How often the frame loop wakes, and whether the window is hidden.
#include <string>

#include "engine/core/app.hpp"

namespace korvalde::view::power {

struct PowerPlugin : engine::Plugin {
    std::string name() const override { return "korvalde::view::power::PowerPlugin"; }
    void build(engine::App& app) override;
};

}  // namespace korvalde::view::power
