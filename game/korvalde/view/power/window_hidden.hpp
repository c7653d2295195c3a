#pragma once
// Keeps Hidden in step with the window and logs each change.
#include "engine/core/message.hpp"
#include "engine/platform/window.hpp"

namespace engine {
class World;
}

namespace korvalde::view::power {

// Occlusion messages arrive only on change, so the last one is kept across frames.
struct HiddenState {
    bool occluded = false;
    engine::MessageCursor<engine::platform::WindowOccluded> cursor;
};

// Update: sets Hidden from this frame's occlusion messages and the window's size; logs
// "window hidden: true" or "window hidden: false" when it changes.
void window_hidden(engine::World& world, HiddenState& state);

}  // namespace korvalde::view::power
