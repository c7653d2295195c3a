#pragma once
// The automation modes: the launch options applied before the first frame, and the
// per-frame timers for unattended runs.
#include <string>

#include "engine/core/app.hpp"

namespace korvalde::cli {

struct CapturePlugin : engine::Plugin {
    std::string name() const override { return "korvalde::cli::CapturePlugin"; }
    void build(engine::App& app) override;
};

}  // namespace korvalde::cli
