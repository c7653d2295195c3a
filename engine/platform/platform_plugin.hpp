#pragma once
// The window and drawing half of the engine as one plugin. It registers the window, input,
// image, material, UI draw list and diagnostics resources and their messages, the input
// update (First), the diagnostics (Last) and the renderer (Render), and installs the SDL
// window loop as the app's runner. Close requests only arrive as WindowCloseRequested:
// the game decides whether to exit.
#include <string>

#include "engine/core/app.hpp"
#include "engine/platform/window.hpp"

namespace engine::platform {

struct PlatformPlugin : Plugin {
    Window window;  // the primary window as it opens (a Window resource inserted earlier wins)

    std::string name() const override { return "engine::platform::PlatformPlugin"; }
    void build(App& app) override;
};

}  // namespace engine::platform
