#pragma once
// The mouse as a pointer: turns the window's cursor and mouse-button messages into
// PointerInput for PointerId::mouse(), located on the window.
#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/pointer.hpp"

namespace engine::ui {

class MousePointerSystem {
public:
    void operator()(World& world);

private:
    MessageCursor<platform::CursorMoved> moved_;
    MessageCursor<platform::CursorLeft> left_;
    MessageCursor<platform::MouseButtonInput> buttons_;
    std::optional<Vec2> position_;  // logical pixels
};

}  // namespace engine::ui
