#pragma once
// --selftest: synthetic keys, wheel, pointer and mouse buttons on fixed frames drive the
// camera, the game speed, the settings, the panels and the build tool; the effects are
// read back and printed as one "SELFTEST <check>: ok" (or "FAILED") line per check.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/core/geometry.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/pointer.hpp"

namespace korvalde::cli {

// Every interface click of the self-test goes through this custom pointer.
inline constexpr std::array<std::uint8_t, 16> SELFTEST_POINTER_UUID{0, 0, 0, 0, 0, 0, 0, 0,
                                                                    0, 0, 0, 0, 0, 0, 0, 7};
inline engine::ui::PointerId selftest_pointer() { return engine::ui::PointerId::custom(SELFTEST_POINTER_UUID); }

// The frame in which the last check prints and the run ends.
inline constexpr std::uint32_t SELFTEST_LAST_FRAME = 329;

// The checks in the order they print.
inline constexpr std::array<std::string_view, 10> SELFTEST_CHECKS{
    "keyboard pan",
    "wheel zoom lands on a whole step",
    "pause button",
    "4x button",
    "settings open",
    "fps option",
    "construction panel lists every building",
    "building in hand",
    "click places the building",
    "click on a building opens it",
};

// A click takes three frames: the pointer moves onto the node, presses, releases.
enum class ClickPhase : std::uint8_t { Move, Press, Release };

// The interface buttons the script clicks. Each is looked up again for every phase,
// because a panel may rebuild its buttons between two frames.
enum class ClickTarget : std::uint8_t { Pause, FourTimes, Gear, FpsOption, BuildTab, PickSawmill };

struct SelftestState {
    struct Click {
        ClickTarget target = ClickTarget::Pause;
        ClickPhase phase = ClickPhase::Move;
    };
    std::uint32_t frame = 0;  // earlier runs with --selftest
    engine::Vec2 target;      // the camera's target at frame 59
    float number = 0.0f;      // the zoom at frame 59, then the frame-rate setting at 184
    std::size_t sawmills = 0;  // Sawmills in the factory before the placing click
    // Clicks under way, front first; a phase waits while its node is not laid out.
    std::deque<Click> clicks;
};

// The first entity, in query order, whose component C equals `wanted`.
template <class C>
[[nodiscard]] std::optional<engine::Entity> selftest_find(const engine::World& world, const C& wanted) {
    for (auto [e, c] : world.query<const C>()) {
        if (c == wanted) return e;
    }
    return std::nullopt;
}

// The first entity, in query order, whose component C holds `wanted` in `field`.
template <class C, class V>
[[nodiscard]] std::optional<engine::Entity> selftest_find(const engine::World& world, V C::*field,
                                                          const std::type_identity_t<V>& wanted) {
    for (auto [e, c] : world.query<const C>()) {
        if (c.*field == wanted) return e;
    }
    return std::nullopt;
}

// The button of one click target; a target the interface lacks stops the program.
[[nodiscard]] engine::Entity click_target(const engine::World& world, ClickTarget target);

// Writes the synthetic pointer's input for one phase of a click at the centre of `node`,
// on the camera's render target. A node that is not shown and laid out (a button spawned
// this frame) is not clicked: nothing is written and the result is false.
[[nodiscard]] bool click_node(engine::World& world, const engine::ui::PointerId& pointer, engine::Entity node,
                              ClickPhase phase);

// Update, exclusive: the script, one step per frame. Does nothing without --selftest.
void selftest(engine::World& world, SelftestState& state);

}  // namespace korvalde::cli
