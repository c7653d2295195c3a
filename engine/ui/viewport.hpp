#pragma once
// Keeps UiViewport on what the active camera draws into (the window or its off-screen
// image), so the interface lays out on, draws into and picks on that target.
#include "engine/core/world.hpp"

namespace engine::ui {

void update_ui_viewport(World& world);

}  // namespace engine::ui
