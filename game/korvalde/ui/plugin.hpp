#pragma once
// The user interface as one plugin. For now it carries the game speed and hands it to
// the engine's virtual time, which drives the fixed-step simulation.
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

// Update: when Pace changed, pauses virtual time (speed 0) or unpauses it at that speed.
void apply_speed(engine::World& world);

struct UiPlugin : engine::Plugin {
    std::string name() const override { return "korvalde::ui::UiPlugin"; }
    void build(engine::App& app) override;
};

}  // namespace korvalde::ui
