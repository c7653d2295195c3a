#pragma once
// The build tool and the notices, and the Tools state the rest of the interface shares.
#include <string>

#include "engine/core/app.hpp"

namespace korvalde::ui::tools {

struct ToolsPlugin : engine::Plugin {
    std::string name() const override { return "korvalde::ui::tools::ToolsPlugin"; }
    void build(engine::App& app) override;
};

}  // namespace korvalde::ui::tools
