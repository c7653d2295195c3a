#pragma once
// A small app for the view's systems: the engine's window and input resources (no window
// is opened), a manual clock, and the plugins a test asks for.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/app.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/platform_plugin.hpp"
#include "engine/platform/window.hpp"

namespace view_test {

struct ViewApp {
    double seconds = 0.0;
    std::unique_ptr<engine::App> app = std::make_unique<engine::App>();

    explicit ViewApp(std::uint32_t width = 1440, std::uint32_t height = 860) {
        app->insert_resource(engine::ClockSource::manual(&seconds));
        app->world().resource_mut<engine::Log>().print = false;
        engine::platform::PlatformPlugin platform;
        platform.window.physical_width = width;
        platform.window.physical_height = height;
        app->add_plugin(platform);
    }

    engine::World& world() { return app->world(); }
    template <class P>
    ViewApp& add() {
        app->add_plugin<P>();
        return *this;
    }
    // One frame after `dt` seconds of real time (the first frame has no delta).
    void frame(double dt = 1.0 / 60.0) {
        seconds += dt;
        app->update();
    }

    // Input for the next frame.
    void press(engine::platform::KeyCode key) {
        world().write_message(engine::platform::KeyboardInput{key, engine::platform::ButtonState::Pressed});
    }
    void release(engine::platform::KeyCode key) {
        world().write_message(engine::platform::KeyboardInput{key, engine::platform::ButtonState::Released});
    }
    void tap(engine::platform::KeyCode key) {
        press(key);
        frame();
        release(key);
    }
    void mouse(engine::platform::MouseButton button, bool down) {
        world().write_message(engine::platform::MouseButtonInput{
            button, down ? engine::platform::ButtonState::Pressed : engine::platform::ButtonState::Released});
    }
    void cursor(engine::Vec2 at) { world().write_message(engine::platform::CursorMoved{at}); }
    void motion(engine::Vec2 delta) { world().write_message(engine::platform::MouseMotion{delta}); }
    void wheel(float y, engine::platform::MouseScrollUnit unit = engine::platform::MouseScrollUnit::Line) {
        world().write_message(engine::platform::MouseWheel{unit, 0.0f, y});
    }
};

}  // namespace view_test
