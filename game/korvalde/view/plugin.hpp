#pragma once
// The world view as one plugin; it adds its parts as child plugins.
#include <string>

#include "engine/core/app.hpp"

namespace korvalde::view {

struct ViewPlugin : engine::Plugin {
    std::string name() const override { return "korvalde::view::ViewPlugin"; }
    void build(engine::App& app) override;
};

}  // namespace korvalde::view
