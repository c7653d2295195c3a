#pragma once
// The SDL window with its GL context and the renderer. Lives in the world as the
// RenderContext resource while the window is open.
#include <SDL.h>

#include <memory>

#include "engine/core/app.hpp"
#include "engine/platform/gl_renderer.hpp"
#include "engine/platform/window.hpp"

namespace engine::platform {

class WindowBackend {
public:
    // Opens the window that `settings` describes and writes back its real size and focus.
    explicit WindowBackend(Window& settings);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    GlRenderer& renderer() { return *renderer_; }
    int drawable_width() const { return drawable_w_; }
    int drawable_height() const { return drawable_h_; }
    void swap();

    // Turns the pending SDL events into input and window messages (never waits).
    void pump(World& world);
    // Applies what the game changed in the Window resource since the last call.
    void apply(World& world);
    // Sleeps up to `seconds`, waking early when an event arrives (left in the queue).
    void wait(double seconds);

private:
    void set_present_mode(PresentMode mode);
    void read_drawable_size();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    Window applied_;  // what the system window is now
    int drawable_w_ = 0, drawable_h_ = 0;
    bool occluded_ = false;
};

// The resource that holds the open window.
struct RenderContext {
    std::unique_ptr<WindowBackend> backend;
};

// Opens the window of the app's Window resource (inserting RenderContext); close_window
// removes it. The window loop uses these; GL tests use them to draw frames directly.
void open_window(App& app);
void close_window(App& app);

// The runner PlatformPlugin installs: opens the window, then pumps events, runs a frame
// and waits as FrameLoop asks, until the app exits.
int run_window_loop(App& app);

}  // namespace engine::platform
