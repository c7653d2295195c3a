#pragma once
// The user interface as one plugin: the game speed, the HUD and its refresh, the global
// keys, the window settings, and the panels and the build tool as child plugins.
#include <string>

#include "engine/core/app.hpp"

namespace korvalde::ui {

// The game speed: 0 when paused, else 1, 2 or 4. `saved` is the last nonzero speed,
// restored when a pause ends.
struct Pace {
    float speed = 1.0f;
    float saved = 1.0f;
    bool operator==(const Pace&) const = default;
};

struct UiPlugin : engine::Plugin {
    std::string name() const override { return "korvalde::ui::UiPlugin"; }
    void build(engine::App& app) override;
};

}  // namespace korvalde::ui
