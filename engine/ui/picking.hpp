#pragma once
// Picking and buttons: pointer input moves pointers, the hover map says what each pointer
// is over, and a press and release over the same button activates it (its observers run).
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/pointer.hpp"

namespace engine::ui {

// The nearest entity with a Button among `e` and its ancestors; null when none.
Entity nearest_button(const World& world, Entity e);

// Applies this frame's PointerInput messages, rebuilds the HoverMap, updates each
// button's Hovered and Pressed state and triggers the buttons activated.
// Needs the PointerInput messages registered; the viewport decides the target picked.
class PickingSystem {
public:
    void operator()(World& world);

private:
    MessageCursor<PointerInput> cursor_;
};

}  // namespace engine::ui
