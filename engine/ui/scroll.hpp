#pragma once
// Scrolling: a node whose overflow on an axis is Scroll shows its children moved by its
// scroll position and clipped to its padding box. The mouse wheel over it moves the
// position.
#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"

namespace engine::ui {

// How far the content is scrolled, in px (the global UI scale multiplies it), from the
// start of each axis. The layout uses at most what the content needs.
struct ScrollPosition {
    float x = 0;
    float y = 0;
    bool operator==(const ScrollPosition&) const = default;
};

// Px one line of the wheel scrolls.
inline constexpr float SCROLL_LINE = 40.0f;

// Moves the scroll position of the innermost scrolling node under the mouse by this
// frame's wheel: vertically, or sideways for a node that scrolls only sideways, or with
// Shift held; the wheel's own sideways movement always sideways. Never past either end.
class ScrollSystem {
public:
    void operator()(World& world);

private:
    MessageCursor<platform::MouseWheel> wheel_;
};

}  // namespace engine::ui
