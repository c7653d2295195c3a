#pragma once
// Folds the frame's input messages into the input state resources. Runs in First, after
// the message buffers are updated, so every later schedule sees this frame's state.
#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/window.hpp"

namespace engine::platform {

struct InputReaders {
    MessageCursor<KeyboardInput> keys;
    MessageCursor<MouseButtonInput> buttons;
    MessageCursor<CursorMoved> moved;
    MessageCursor<CursorLeft> left;
    MessageCursor<WindowFocused> focus;
};

// Clears the "just" flags, then applies key and button messages in order; the cursor
// messages set Window::cursor_position (a leave clears it, even after a move in the same
// frame); losing focus releases every held button.
void update_input(World& world, InputReaders& readers);

}  // namespace engine::platform
