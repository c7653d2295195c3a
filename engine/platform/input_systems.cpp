#include "engine/platform/input_systems.hpp"

namespace engine::platform {

void update_input(World& world, InputReaders& readers) {
    auto& keys = world.resource_mut<ButtonInput<KeyCode>>();
    auto& mouse = world.resource_mut<ButtonInput<MouseButton>>();
    keys.clear();
    mouse.clear();
    readers.keys.for_each(world, [&](const KeyboardInput& m) {
        if (m.key == KeyCode::Unknown) return;
        if (m.state == ButtonState::Pressed)
            keys.press(m.key);
        else
            keys.release(m.key);
    });
    readers.buttons.for_each(world, [&](const MouseButtonInput& m) {
        if (m.state == ButtonState::Pressed)
            mouse.press(m.button);
        else
            mouse.release(m.button);
    });
    readers.focus.for_each(world, [&](const WindowFocused& m) {
        if (m.focused) return;
        keys.release_all();
        mouse.release_all();
    });
    // A leave wins over this frame's moves: leaving the window usually comes right after
    // a last move. The window loop writes no leave when the cursor came back in the same
    // batch of events.
    std::optional<Vec2> position;
    bool moved = false;
    readers.moved.for_each(world, [&](const CursorMoved& m) {
        position = m.position;
        moved = true;
    });
    const bool left = readers.left.any(world);
    if (moved || left) {
        auto* window = world.try_resource_mut<Window>();
        if (window) window->cursor_position = left ? std::nullopt : position;
    }
}

}  // namespace engine::platform
