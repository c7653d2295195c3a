/*
 * Turns key presses into writes to shared resources, then copies two of those resources into the
 * engine. ui_hotkeys changes Pace, the held tool, the open view or a panel, or sends a save
 * message. apply_speed and apply_window_settings do nothing until Pace or the settings have
 * changed, so a speed key reaches the clock only by way of Pace.
 */
#include "game/korvalde/ui/shortcuts.hpp"

#include <cmath>

#include "engine/core/fail.hpp"
#include "engine/core/skip.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/window.hpp"
#include "engine/ui/node.hpp"
#include "game/korvalde/save/messages.hpp"
#include "game/korvalde/save/settings.hpp"
#include "game/korvalde/ui/hud.hpp"
#include "game/korvalde/ui/hud_buttons.hpp"
#include "game/korvalde/ui/nodes.hpp"
#include "game/korvalde/ui/plugin.hpp"
#include "game/korvalde/ui/tools/tools.hpp"

namespace korvalde::ui {
namespace {

using engine::platform::KeyCode;
constexpr std::string_view HOTKEYS = "korvalde::ui::ui_hotkeys";

template <class Panel>
void toggle_panel(engine::World& world) {
    if (const auto panel = engine::single_or_skip<Panel>(world, HOTKEYS)) toggle_display(world, *panel);
}

// Sets both values, so a digit key pressed during a pause also ends it, and the next pause
// remembers the new speed.
void set_speed(engine::World& world, float speed) {
    auto& pace = world.resource_mut<Pace>();
    pace.speed = pace.saved = speed;
}

// Drops the held building, else closes the open view, else toggles the settings.
void escape(engine::World& world) {
    // Read through the const reference first; mutable access is taken only in the branch that
    // writes.
    const auto& tools = world.resource<tools::Tools>();
    if (tools.holding()) world.resource_mut<tools::Tools>().selected = tools::NO_KIND;
    else if (tools.tab) world.resource_mut<tools::Tools>().tab.reset();
    else toggle_panel<SettingsPanel>(world);
}

}  // namespace

void ui_hotkeys(engine::World& world) {
    const auto& keys = world.resource<engine::platform::ButtonInput<KeyCode>>();
    if (keys.just_pressed(KeyCode::Space)) {
        auto& pace = world.resource_mut<Pace>();
        // Pausing leaves saved alone: at speed 4 the first press gives 0, the second gives 4
        // again.
        pace.speed = pace.speed != 0.0f ? 0.0f : pace.saved;
    }
    if (keys.just_pressed(KeyCode::Digit1)) set_speed(world, 1.0f);
    if (keys.just_pressed(KeyCode::Digit2)) set_speed(world, 2.0f);
    if (keys.just_pressed(KeyCode::Digit3)) set_speed(world, 4.0f);
    if (keys.just_pressed(KeyCode::F3)) toggle_panel<DebugPanel>(world);
    if (keys.just_pressed(KeyCode::Escape)) escape(world);
    if (keys.just_pressed(KeyCode::F5)) world.write_message(save::SaveNow{});
    if (keys.just_pressed(KeyCode::F11)) toggle_fullscreen(world);
}

void apply_speed(engine::World& world) {
    if (!world.resource_changed<Pace>()) return;
    const float speed = world.resource<Pace>().speed;
    // NaN, infinity and negative speeds stop here, before the clock is touched.
    if (!std::isfinite(speed) || speed < 0.0f) engine::fail("game speed must be finite and not negative");
    auto& time = world.resource_mut<engine::VirtualTime>();
    if (speed == 0.0f) {
        time.paused = true;  // the relative speed stays for the unpause
        return;
    }
    time.paused = false;
    time.relative_speed = speed;
}

void apply_window_settings(engine::World& world) {
    if (!world.resource_changed<save::Settings>()) return;
    auto* window = world.try_resource<engine::platform::Window>();
    if (window == nullptr) return;
    const auto& settings = world.resource<save::Settings>();
    // A scale the interface cannot be drawn at never reaches the engine: the default stands in.
    const float scale = save::usable_ui_scale(settings.ui_scale) ? settings.ui_scale : 1.0f;
    // Makes sure there is a UiScale for the next line to write to.
    world.init_resource<engine::ui::UiScale>();
    world.resource_mut<engine::ui::UiScale>().value = scale;
    const auto mode = settings.fullscreen ? engine::platform::WindowMode::BorderlessFullscreen
                                          : engine::platform::WindowMode::Windowed;
    // Compared first, so a change to some other setting does not write the window again.
    if (window->mode != mode) world.resource_mut<engine::platform::Window>().mode = mode;
}

}  // namespace korvalde::ui
