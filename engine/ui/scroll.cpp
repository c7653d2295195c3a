#include "engine/ui/scroll.hpp"

#include <algorithm>

#include "engine/ui/node.hpp"
#include "engine/ui/pointer.hpp"

namespace engine::ui {

namespace {

// What the wheel asks for, in px: positive moves the content's far end into view.
struct Amount {
    float x = 0, y = 0;
};

// Moves one axis of a position within [0, limit]; whether it moved. A position past the
// limit (the content shrank) is moved from where the layout shows it.
bool move_axis(float& position, float by, float limit) {
    const float end = std::max(limit, 0.0f);
    const float next = std::clamp(std::clamp(position, 0.0f, end) + by, 0.0f, end);
    if (next == position) return false;
    position = next;
    return true;
}

}  // namespace

void ScrollSystem::operator()(World& world) {
    if (!world.has_resource<Messages<platform::MouseWheel>>()) return;
    Amount amount;
    for (const platform::MouseWheel* m : wheel_.read(world)) {
        const float unit = m->unit == platform::MouseScrollUnit::Line ? SCROLL_LINE : 1.0f;
        amount.x += m->x * unit;
        amount.y -= m->y * unit;  // the wheel turned away from the user scrolls up
    }
    if (amount.x == 0 && amount.y == 0) return;
    const HoverMap* map = world.try_resource<HoverMap>();
    if (map == nullptr) return;
    const auto hovered = map->hovered.find(PointerId::mouse());
    if (hovered == map->hovered.end() || hovered->second.empty()) return;
    const auto* keys = world.try_resource<platform::ButtonInput<platform::KeyCode>>();
    const bool sideways = keys != nullptr && (keys->pressed(platform::KeyCode::ShiftLeft) ||
                                              keys->pressed(platform::KeyCode::ShiftRight));

    for (Entity e = hovered->second.front(); !e.is_null() && world.alive(e);) {
        const Node* node = world.get<Node>(e);
        const ComputedNode* c = world.get<ComputedNode>(e);
        const bool can_x = node != nullptr && c != nullptr && node->overflow_x == Overflow::Scroll && c->scroll_max_x > 0;
        const bool can_y = node != nullptr && c != nullptr && node->overflow_y == Overflow::Scroll && c->scroll_max_y > 0;
        if (can_x || can_y) {
            Amount by{amount.x, amount.y};
            if (sideways || !can_y) by = {amount.x + amount.y, 0};
            ScrollPosition next = world.has<ScrollPosition>(e) ? *world.get<ScrollPosition>(e) : ScrollPosition{};
            const float scale = c->scale > 0 ? c->scale : 1.0f;
            bool moved = can_x && move_axis(next.x, by.x, c->scroll_max_x / scale);
            moved = (can_y && move_axis(next.y, by.y, c->scroll_max_y / scale)) || moved;
            if (moved) world.insert(e, next);
            return;  // the innermost scrolling node takes the wheel
        }
        const Parent* parent = world.get<Parent>(e);
        e = parent == nullptr ? NULL_ENTITY : parent->entity;
    }
}

}  // namespace engine::ui
