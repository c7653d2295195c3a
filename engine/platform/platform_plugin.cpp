/*
 * Wires the window, input and drawing pieces into an App: resources first, then message types,
 * then the systems that use them, and last the runner. The input cursors and the world extractor
 * are captured by their system lambdas, so they persist from frame to frame without being world
 * resources.
 */
#include "engine/platform/platform_plugin.hpp"

#include "engine/platform/camera.hpp"
#include "engine/platform/diagnostics.hpp"
#include "engine/platform/frame_loop.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/input_systems.hpp"
#include "engine/platform/material.hpp"
#include "engine/platform/render_system.hpp"
#include "engine/platform/ui_draw.hpp"
#include "engine/platform/window_backend.hpp"

namespace engine::platform {

void PlatformPlugin::build(App& app) {
    World& world = app.world();
    if (!world.has_resource<Window>()) world.insert_resource(window);
    app.init_resource<ButtonInput<KeyCode>>()
        .init_resource<ButtonInput<MouseButton>>()
        .init_resource<FrameLoop>()
        .init_resource<Images>()
        .init_resource<Materials>()
        .init_resource<ClearColor>()
        .init_resource<UiDrawList>()
        .init_resource<FrameDiagnostics>();
    app.add_message<KeyboardInput>()
        .add_message<MouseButtonInput>()
        .add_message<MouseWheel>()
        .add_message<MouseMotion>()
        .add_message<CursorMoved>()
        .add_message<CursorLeft>()
        .add_message<WindowCloseRequested>()
        .add_message<WindowFocused>()
        .add_message<WindowResized>()
        .add_message<WindowOccluded>();
    // The lambda is mutable because reading advances its cursors. The ordering refers to the other
    // system by its name string, so a rename there has to be repeated here.
    app.add_systems(First, system("engine::platform::update_input", [readers = InputReaders{}](World& w) mutable {
                               update_input(w, readers);
                           }).after("engine::update_messages"));
    app.add_systems(Last, system("engine::platform::update_diagnostics", update_diagnostics));
    // One extractor serves every frame: its spawn-order map must survive, or sprites of equal z
    // could change places.
    app.add_systems(Render, system("engine::platform::render", [extractor = WorldExtractor{}](World& w) mutable {
                                render(w, extractor);
                            }));
    app.set_runner(run_window_loop);
}

}  // namespace engine::platform
