#pragma once
// The global keys, and the hand-over of the game speed and the window settings to the engine.
#include "engine/core/world.hpp"

namespace korvalde::ui {

// Update: space, 1/2/3, F3, Escape, F5 and F11, each key that went down this frame in
// that order. The numeric keypad does nothing.
void ui_hotkeys(engine::World& world);

// Update: when Pace changed, pauses virtual time (speed 0) or unpauses it at that speed.
void apply_speed(engine::World& world);

// Update: when the settings changed and the primary window exists, the UI scale and the
// window mode (borderless fullscreen on the current monitor, or windowed).
void apply_window_settings(engine::World& world);

}  // namespace korvalde::ui
