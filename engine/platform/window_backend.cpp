/*
 * Opens an SDL window with an OpenGL 3.3 context, keeps it in step with the Window resource and
 * drives the app's frames. Each turn of the loop turns SDL events into world messages, updates the
 * app, carries the game's edits to the system window and, in reactive mode, waits for time to pass
 * or an event to come. The applied_ copy joins both directions: pump writes size and focus changes
 * to it and to the resource, so apply does not mistake them for requests by the game. The renderer
 * is created after the context and destroyed before it.
 */
#include "engine/platform/window_backend.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "engine/core/time.hpp"
#include "engine/platform/frame_loop.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/sdl_keys.hpp"

namespace engine::platform {
namespace {

// The constructor goes on to use the window and context right after these checks, so it relies on
// fail not returning. SDL's own error text is appended after the colon.
void check_sdl(bool ok, const char* what) {
    if (!ok) fail(std::string(what) + ": " + SDL_GetError());
}

// SDL reads these attributes when it creates the window and context, so they must be set before
// both, and again before a retry with other values. Depth and stencil are requested as 0 bits
// because these are minimum sizes for the window's own framebuffer.
void set_gl_attributes(bool direct_composition) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, direct_composition ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, direct_composition ? 8 : 0);
}

// Frame pacing waits in real time, whatever clock the game's time runs on.
double now_seconds() { return ClockSource::steady_seconds(); }

}  // namespace

WindowBackend::WindowBackend(Window& settings) {
    check_sdl(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0, "SDL video init failed");
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!settings.visible) flags |= SDL_WINDOW_HIDDEN;
    if (settings.mode == WindowMode::BorderlessFullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Composing in the window wants an sRGB-capable framebuffer with alpha. A system that
    // has none may refuse the window or the context: then open it as before.
    bool direct = settings.direct_composition;
    // Runs at most twice. If the direct attempt yields no context, its window is destroyed too,
    // since the framebuffer format belongs to the window, and direct becomes false. The second
    // pass then always breaks, and the checks below report whether the window or the context is
    // missing.
    for (;;) {
        set_gl_attributes(direct);
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   static_cast<int>(settings.physical_width),
                                   static_cast<int>(settings.physical_height), flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_ || !direct) break;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        direct = false;
    }
    check_sdl(window_ != nullptr, "cannot open the window");
    check_sdl(context_ != nullptr, "cannot create an OpenGL 3.3 context");
    SDL_GL_MakeCurrent(window_, context_);
    // Uses the value of direct left by the loop, not the setting: after a fallback the renderer
    // must compose through the intermediate path.
    renderer_ = std::make_unique<GlRenderer>(direct ? WindowComposition::Direct : WindowComposition::Intermediate);
    set_present_mode(settings.present_mode);
    // The system may give another size than the one asked for, for example in desktop fullscreen,
    // so the real drawable size is written back to the settings.
    read_drawable_size();
    settings.physical_width = static_cast<std::uint32_t>(drawable_w_);
    settings.physical_height = static_cast<std::uint32_t>(drawable_h_);
    settings.scale_factor = 1.0f;
    settings.focused = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    settings.minimize_request = false;
    // Must come last: with the corrected settings as the baseline, the first apply finds no
    // difference unless the game has made one.
    applied_ = settings;
}

WindowBackend::~WindowBackend() {
    // As a member, the renderer would otherwise be destroyed after this body, when the context is
    // already gone. The subsystem quit pairs with the init in the constructor, as SDL counts these
    // references.
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowBackend::swap() { SDL_GL_SwapWindow(window_); }

void WindowBackend::set_present_mode(PresentMode mode) {
    // A driver may refuse a swap interval; presenting still works, so that is not fatal.
    if (mode == PresentMode::AutoVsync) {
        // An interval of -1 asks for adaptive vsync, which swaps a late frame at once; where that
        // is refused, 1 asks for plain vsync.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

void WindowBackend::read_drawable_size() { SDL_GL_GetDrawableSize(window_, &drawable_w_, &drawable_h_); }

// Drains the whole queue in one call. With a drawable 2000 wide and a window 1000 points wide, sx
// is 2, so an event at x = 150 is written as 300. A zero window size falls back to a scale of 1
// rather than dividing by zero.
void WindowBackend::pump(World& world) {
    auto& window = world.resource_mut<Window>();
    int window_w = 0, window_h = 0;
    SDL_GetWindowSize(window_, &window_w, &window_h);
    // Event coordinates are in window points; the game works in physical pixels.
    const float sx = window_w > 0 ? static_cast<float>(drawable_w_) / static_cast<float>(window_w) : 1.0f;
    const float sy = window_h > 0 ? static_cast<float>(drawable_h_) / static_cast<float>(window_h) : 1.0f;
    // SDL may report one close both as a quit and as a window event: the game hears it once.
    bool close_written = false;
    const auto request_close = [&] {
        if (!close_written) world.write_message(WindowCloseRequested{});
        close_written = true;
    };
    // A leave counts only when no move follows it in this batch (the cursor came back).
    bool cursor_left = false;
    // Several SDL events can mean the same state, such as minimized and then hidden, so a message
    // is written only when the state flips.
    const auto occlude = [&](bool occluded) {
        if (occluded == occluded_) return;
        occluded_ = occluded;
        world.write_message(WindowOccluded{occluded});
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: request_close(); break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: request_close(); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_FOCUS_LOST: {
                        const bool focused = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                        window.focused = applied_.focused = focused;
                        world.write_message(WindowFocused{focused});
                        break;
                    }
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        read_drawable_size();
                        // Updating applied_ along with the resource keeps apply from sending the
                        // user's own resize back to SDL as a new request.
                        window.physical_width = applied_.physical_width = static_cast<std::uint32_t>(drawable_w_);
                        window.physical_height = applied_.physical_height = static_cast<std::uint32_t>(drawable_h_);
                        world.write_message(WindowResized{window.physical_width, window.physical_height});
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: occlude(true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED: occlude(false); break;
                    case SDL_WINDOWEVENT_LEAVE: cursor_left = true; break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                world.write_message(KeyboardInput{key_from_scancode(ev.key.keysym.scancode),
                                                  ev.type == SDL_KEYDOWN ? ButtonState::Pressed : ButtonState::Released,
                                                  ev.key.repeat != 0});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // A button with no counterpart in the engine gives an empty optional and is
                // dropped.
                if (const auto b = mouse_button_from_sdl(ev.button.button))
                    world.write_message(MouseButtonInput{
                        *b, ev.type == SDL_MOUSEBUTTONDOWN ? ButtonState::Pressed : ButtonState::Released});
                break;
            case SDL_MOUSEMOTION:
                cursor_left = false;
                world.write_message(CursorMoved{{static_cast<float>(ev.motion.x) * sx, static_cast<float>(ev.motion.y) * sy}});
                world.write_message(MouseMotion{{static_cast<float>(ev.motion.xrel) * sx, static_cast<float>(ev.motion.yrel) * sy}});
                break;
            case SDL_MOUSEWHEEL: {
                // SDL reports flipped, or natural, scrolling with the signs reversed; multiplying
                // by -1 gives both settings the same meaning.
                const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                world.write_message(MouseWheel{MouseScrollUnit::Line, ev.wheel.preciseX * flip, ev.wheel.preciseY * flip});
                break;
            }
            default: break;
        }
    }
    if (cursor_left) world.write_message(CursorLeft{});
}

// Compares the resource with applied_ field by field, so an unchanged field costs no SDL call, and
// ends by making the resource the new baseline.
void WindowBackend::apply(World& world) {
    auto& window = world.resource_mut<Window>();
    if (window.title != applied_.title) SDL_SetWindowTitle(window_, window.title.c_str());
    if (window.mode != applied_.mode)
        SDL_SetWindowFullscreen(window_, window.mode == WindowMode::BorderlessFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Comes after the mode switch, so a size set together with a return to Windowed reaches a
    // window that has already left fullscreen. Zero sizes are not passed on.
    if ((window.physical_width != applied_.physical_width || window.physical_height != applied_.physical_height) &&
        window.mode == WindowMode::Windowed && window.physical_width > 0 && window.physical_height > 0) {
        SDL_SetWindowSize(window_, static_cast<int>(window.physical_width), static_cast<int>(window.physical_height));
        read_drawable_size();
    }
    if (window.present_mode != applied_.present_mode) set_present_mode(window.present_mode);
    if (window.visible != applied_.visible) {
        if (window.visible)
            SDL_ShowWindow(window_);
        else
            SDL_HideWindow(window_);
    }
    // A one-time request rather than a state: it is cleared here so that the next frame does not
    // minimize the window again.
    if (window.minimize_request) {
        SDL_MinimizeWindow(window_);
        window.minimize_request = false;
    }
    window.scale_factor = 1.0f;
    applied_ = window;
}

// Works against a fixed deadline, so time lost between slices does not add up. For an infinite
// wait, left stays infinite and each slice is 3600 s, or 3,600,000 ms. The negated test also
// returns at once for NaN. Passing nullptr to SDL leaves the event queued for the next pump.
void WindowBackend::wait(double seconds) {
    const double until = now_seconds() + seconds;
    for (;;) {
        const double left = until - now_seconds();
        if (!(left > 0.0)) return;
        // SDL waits in whole milliseconds; sleep the sub-millisecond rest. Long (or endless)
        // waits go in slices that fit an int.
        const int ms = static_cast<int>(std::min(left, 3600.0) * 1000.0);
        if (ms >= 1) {
            if (SDL_WaitEventTimeout(nullptr, ms)) return;
        } else {
            if (SDL_PollEvent(nullptr)) return;
            std::this_thread::sleep_for(std::chrono::duration<double>(left));
            return;
        }
    }
}

void open_window(App& app) {
    World& world = app.world();
    auto backend = std::make_unique<WindowBackend>(world.resource_mut<Window>());
    world.insert_resource(RenderContext{std::move(backend)});
}

// The check makes a second call, or one without an open window, do nothing. Removing the resource
// destroys the backend it owns.
void close_window(App& app) {
    if (app.world().has_resource<RenderContext>()) app.world().remove_resource<RenderContext>();
}

int run_window_loop(App& app) {
    open_window(app);
    World& world = app.world();
    for (;;) {
        // Taken before the frame's work, so the wait covers only the rest: with wait_seconds at
        // 0.1 and 0.03 s spent on the frame, about 0.07 s is left.
        const double start = now_seconds();
        WindowBackend& backend = *world.resource_mut<RenderContext>().backend;
        backend.pump(world);
        app.update();
        // Leaves before apply and the wait, so an exit takes effect without a further delay; the
        // code is read again below, before the window closes.
        if (app.exit_code()) break;
        backend.apply(world);
        const FrameLoop& loop = world.resource<FrameLoop>();
        const UpdateMode mode = world.resource<Window>().focused ? loop.focused_mode : loop.unfocused_mode;
        if (mode.kind == UpdateMode::Kind::Reactive) {
            const double left = start + mode.wait_seconds - now_seconds();
            if (left > 0.0) backend.wait(left);
        }
    }
    const int code = *app.exit_code();
    close_window(app);
    return code;
}

}  // namespace engine::platform
