#pragma once
// The sky: a shader-drawn gradient with sun, moon and stars, parallax hill rows and drifting clouds.
#include <string>

#include "engine/core/app.hpp"

namespace korvalde::view::sky {

struct SkyPlugin : engine::Plugin {
    std::string name() const override { return "korvalde::view::sky::SkyPlugin"; }
    void build(engine::App& app) override;
};

}  // namespace korvalde::view::sky
