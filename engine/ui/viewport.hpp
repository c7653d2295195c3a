#pragma once
// Keeps UiViewport on what the active camera draws into (the window or its off-screen
// image), so the interface lays out on, draws into and picks on that target.
#include "engine/core/world.hpp"
#include "engine/platform/camera.hpp"
#include "engine/ui/pointer.hpp"

namespace engine::ui {

// A camera's render target as pointer locations name it.
PointerTarget pointer_target(const platform::RenderTarget& target);

void update_ui_viewport(World& world);

}  // namespace engine::ui
