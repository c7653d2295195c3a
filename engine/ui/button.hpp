#pragma once
// Buttons: a node that a pointer can press and release. A release over the button that
// was pressed activates it, which runs the observers attached to the button entity.
namespace engine::ui {

struct Button {};

// Whether a pointer is over the button now (over it or over one of its own nodes).
struct Hovered {
    bool value = false;
    bool operator==(const Hovered&) const = default;
};

// Present while a pointer holds the button down.
struct Pressed {};

// How a node takes part in picking. The default is hit and blocks what lies below.
struct Pickable {
    bool should_block_lower = true;
    bool is_hoverable = true;

    static constexpr Pickable ignore() { return {false, false}; }
};

}  // namespace engine::ui
