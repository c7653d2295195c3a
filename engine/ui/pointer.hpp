#pragma once
// Pointers: the mouse and any number of custom pointers (the self-test's), each an entity
// with a PointerId and where it is. Input for them arrives as PointerInput messages.
#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/geometry.hpp"

namespace engine::ui {

struct PointerId {
    enum class Kind : std::uint8_t { Mouse, Custom };
    Kind kind = Kind::Mouse;
    std::array<std::uint8_t, 16> uuid{};  // for custom pointers

    static PointerId mouse() { return {}; }
    static PointerId custom(std::array<std::uint8_t, 16> id) { return {Kind::Custom, id}; }
    auto operator<=>(const PointerId&) const = default;
};

// The render target a pointer is on, as picking compares them: the window, or an
// off-screen image (by its id) that a camera draws into.
struct PointerTarget {
    enum class Kind : std::uint8_t { Window, Image };
    Kind kind = Kind::Window;
    std::uint64_t image = 0;

    static PointerTarget window() { return {}; }
    static PointerTarget image_target(std::uint64_t id) { return {Kind::Image, id}; }
    bool operator==(const PointerTarget&) const = default;
};

// A position in the target's logical pixels (physical / scale factor), origin top left.
struct Location {
    PointerTarget target;
    Vec2 position;
    bool operator==(const Location&) const = default;
};

// Component on pointer entities: where the pointer is, if anywhere.
struct PointerLocation {
    std::optional<Location> location;
};

enum class PointerButton : std::uint8_t { Primary, Secondary, Middle };

struct PointerInput {
    enum class Action : std::uint8_t { Move, Press, Release };
    PointerId pointer;
    Location location;
    Action action = Action::Move;
    PointerButton button = PointerButton::Primary;  // for press and release
    Vec2 delta;                           // for a move

    static PointerInput move(PointerId p, Location at, Vec2 delta) {
        return {p, at, Action::Move, PointerButton::Primary, delta};
    }
    static PointerInput press(PointerId p, Location at, PointerButton b = PointerButton::Primary) {
        return {p, at, Action::Press, b, {}};
    }
    static PointerInput release(PointerId p, Location at, PointerButton b = PointerButton::Primary) {
        return {p, at, Action::Release, b, {}};
    }
};

// Which UI nodes each pointer is over, topmost first, down to the first node that blocks.
struct HoverMap {
    std::map<PointerId, std::vector<Entity>> hovered;

    bool any() const {
        for (const auto& [pointer, entities] : hovered) {
            if (!entities.empty()) return true;
        }
        return false;
    }
};

// On a pointer entity while its primary button holds a UI button down.
struct PointerPress {
    Entity button;
};

}  // namespace engine::ui
