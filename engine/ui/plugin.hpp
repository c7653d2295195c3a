#pragma once
// The engine's UI: fonts, layout, picking, buttons and drawing into the camera's target.
//   PreUpdate:  ui_viewport -> ui_mouse_pointer -> ui_picking (hover map, buttons) -> ui_scroll
//   PostUpdate: ui_layout -> ui_draw (the renderer draws the list after the world)
#include <string>

#include "engine/core/app.hpp"

namespace engine::ui {

inline constexpr const char* UI_PICKING = "ui_picking";
inline constexpr const char* UI_LAYOUT = "ui_layout";

struct UiPlugin : Plugin {
    std::string name() const override { return "engine::ui::UiPlugin"; }
    void build(App& app) override;
};

}  // namespace engine::ui
