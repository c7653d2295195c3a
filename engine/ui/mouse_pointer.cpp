#include "engine/ui/mouse_pointer.hpp"

#include <limits>

#include "engine/platform/window.hpp"

namespace engine::ui {

void MousePointerSystem::operator()(World& world) {
    const platform::Window* window = world.try_resource<platform::Window>();
    const float scale = window != nullptr && window->scale_factor > 0 ? window->scale_factor : 1.0f;
    const PointerId mouse = PointerId::mouse();
    if (world.has_resource<Messages<platform::CursorMoved>>()) {
        for (const platform::CursorMoved* m : moved_.read(world)) {
            const Vec2 at = m->position / scale;
            const Vec2 delta = position_ ? at - *position_ : Vec2{};
            position_ = at;
            world.write_message(PointerInput::move(mouse, {PointerTarget::window(), at}, delta));
        }
    }
    const float nowhere = std::numeric_limits<float>::quiet_NaN();
    // Leaving goes through the messages too, after this frame's moves: the cursor usually
    // leaves in the same frame as its last move, and must not stay hovering there.
    if (world.has_resource<Messages<platform::CursorLeft>>() && left_.any(world)) {
        position_.reset();
        world.write_message(PointerInput::move(mouse, {PointerTarget::window(), {nowhere, nowhere}}, {}));
    }
    if (world.has_resource<Messages<platform::MouseButtonInput>>()) {
        for (const platform::MouseButtonInput* m : buttons_.read(world)) {
            const bool pressed = m->state == platform::ButtonState::Pressed;
            if (pressed && !position_) continue;  // a press outside the window picks nothing
            PointerButton button = PointerButton::Primary;
            if (m->button == platform::MouseButton::Right) button = PointerButton::Secondary;
            else if (m->button == platform::MouseButton::Middle) button = PointerButton::Middle;
            else if (m->button != platform::MouseButton::Left) continue;
            // A release outside the window still ends a press, over nothing, so no button
            // stays held down.
            const Location at{PointerTarget::window(), position_.value_or(Vec2{nowhere, nowhere})};
            world.write_message(pressed ? PointerInput::press(mouse, at, button)
                                        : PointerInput::release(mouse, at, button));
        }
    }
}

}  // namespace engine::ui
