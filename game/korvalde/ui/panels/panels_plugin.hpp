#pragma once
// The dock, the side panel and the goal box.
#include <string>

#include "engine/core/app.hpp"

namespace korvalde::ui::panels {

struct PanelsPlugin : engine::Plugin {
    std::string name() const override { return "korvalde::ui::panels::PanelsPlugin"; }
    void build(engine::App& app) override;
};

}  // namespace korvalde::ui::panels
