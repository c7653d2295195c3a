#pragma once
// The Render-schedule system: draws the active camera's view of the world and then the UI
// draw list into its target, serves screenshot requests, presents the window.
#include "engine/core/world.hpp"
#include "engine/platform/render_world.hpp"

namespace engine::platform {

// Does nothing while no window is open (no RenderContext), so headless apps can carry the
// platform plugin.
void render(World& world, WorldExtractor& extractor);

// Last-schedule system: the frame count and the last frame's time.
void update_diagnostics(World& world);

}  // namespace engine::platform
