#include "engine/ui/mouse_pointer.hpp"

#include "engine/platform/window.hpp"

namespace engine::ui {

void MousePointerSystem::operator()(World& world) {
    const platform::Window* window = world.try_resource<platform::Window>();
    const float scale = window != nullptr && window->scale_factor > 0 ? window->scale_factor : 1.0f;
    const PointerId mouse = PointerId::mouse();
    if (world.has_resource<Messages<platform::CursorMoved>>()) {
        for (const platform::CursorMoved* m : moved_.read(world)) {
            const platform::Vec2 at = m->position / scale;
            const platform::Vec2 delta = position_ ? at - *position_ : platform::Vec2{};
            position_ = at;
            world.write_message(PointerInput::move(mouse, {PointerTarget::window(), at}, delta));
        }
    }
    if (world.has_resource<Messages<platform::CursorLeft>>() && left_.any(world)) {
        position_.reset();
        for (auto [e, id, loc] : world.query<const PointerId, PointerLocation>()) {
            if (id == mouse) loc.location.reset();
        }
    }
    if (world.has_resource<Messages<platform::MouseButtonInput>>()) {
        for (const platform::MouseButtonInput* m : buttons_.read(world)) {
            if (!position_) continue;  // a click outside the window picks nothing
            PointerButton button = PointerButton::Primary;
            if (m->button == platform::MouseButton::Right) button = PointerButton::Secondary;
            else if (m->button == platform::MouseButton::Middle) button = PointerButton::Middle;
            else if (m->button != platform::MouseButton::Left) continue;
            const Location at{PointerTarget::window(), *position_};
            world.write_message(m->state == platform::ButtonState::Pressed ? PointerInput::press(mouse, at, button)
                                                                           : PointerInput::release(mouse, at, button));
        }
    }
}

}  // namespace engine::ui
