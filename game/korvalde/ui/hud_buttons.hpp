#pragma once
// What the HUD's buttons do: the speed buttons, the gear, the three settings buttons and
// the two-step new-world button. None touches the factory.
#include <cstdint>

#include "engine/core/world.hpp"

namespace korvalde::ui {

// The confirmation window of the new-world button, seconds of real time.
inline constexpr float CONFIRM_SECONDS = 4.0f;

// Pause pressed while paused resumes at the saved speed; any other speed is set and saved.
void press_speed(engine::World& world, float speed);
void toggle_settings_panel(engine::World& world);
void toggle_fullscreen(engine::World& world);
void toggle_fps(engine::World& world);
void cycle_ui_scale(engine::World& world);
// The first press arms the confirmation; a second within 4 s asks persistence for a new world.
void press_new_world(engine::World& world);

// 60 -> 30, anything else -> 60.
std::uint32_t next_fps(std::uint32_t fps);
// 1.0 -> 1.25 -> 1.5 -> 1.0; a value outside the cycle (or not a number) rejoins it.
float next_ui_scale(float scale);

}  // namespace korvalde::ui
