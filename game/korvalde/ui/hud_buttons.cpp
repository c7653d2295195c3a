/*
 * Handlers the HUD's buttons run with the world when pressed. Each changes a resource, a panel's
 * display or a message queue and leaves the consequences to other systems: a changed Settings is
 * written by save_settings, and NewWorld is taken up by start_new_world.
 */
#include "game/korvalde/ui/hud_buttons.hpp"

#include "engine/core/skip.hpp"
#include "engine/core/time.hpp"
#include "game/korvalde/save/messages.hpp"
#include "game/korvalde/save/settings.hpp"
#include "game/korvalde/ui/hud.hpp"
#include "game/korvalde/ui/nodes.hpp"
#include "game/korvalde/ui/plugin.hpp"

namespace korvalde::ui {

void press_speed(engine::World& world, float speed) {
    auto& pace = world.resource_mut<Pace>();
    // At speed 2 the first pause press sets 0 and leaves saved at 2; the second turns its 0 into 2
    // again.
    if (speed == 0.0f && pace.speed == 0.0f) speed = pace.saved;
    if (speed > 0.0f) pace.saved = speed;
    pace.speed = speed;
}

void toggle_settings_panel(engine::World& world) {
    if (const auto panel = engine::single_or_skip<SettingsPanel>(world, "korvalde::ui::toggle_settings_panel"))
        toggle_display(world, *panel);
}

void toggle_fullscreen(engine::World& world) {
    auto& settings = world.resource_mut<save::Settings>();
    settings.fullscreen = !settings.fullscreen;
}

void toggle_fps(engine::World& world) {
    auto& settings = world.resource_mut<save::Settings>();
    settings.fps = next_fps(settings.fps);
}

void cycle_ui_scale(engine::World& world) {
    auto& settings = world.resource_mut<save::Settings>();
    settings.ui_scale = next_ui_scale(settings.ui_scale);
}

void press_new_world(engine::World& world) {
    const float now = world.resource<engine::RealTime>().elapsed_f32();
    auto& confirm = world.resource_mut<Confirm>();
    // A press at 10 s arms until 14 s. Sending the request disarms, so a third press has to start
    // over.
    if (now < confirm.deadline) {
        world.write_message(save::NewWorld{});
        confirm.deadline = 0.0f;
    } else {
        confirm.deadline = now + CONFIRM_SECONDS;
    }
}

std::uint32_t next_fps(std::uint32_t fps) { return fps == 60 ? 30 : 60; }

float next_ui_scale(float scale) {
    // Limits between the steps avoid comparing floats for equality: 1.25 gives 1.5. NaN fails both
    // tests and gives 1.0.
    if (scale < 1.1f) return 1.25f;
    if (scale < 1.4f) return 1.5f;
    return 1.0f;
}

}  // namespace korvalde::ui
