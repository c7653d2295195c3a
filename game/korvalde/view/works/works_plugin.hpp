#pragma once
// The buildings: the works art, building sprites through their stages, and piles of delivered materials.
#include <string>

#include "engine/core/app.hpp"

namespace korvalde::view::works {

struct WorksPlugin : engine::Plugin {
    std::string name() const override { return "korvalde::view::works::WorksPlugin"; }
    void build(engine::App& app) override;
};

}  // namespace korvalde::view::works
