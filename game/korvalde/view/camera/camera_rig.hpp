#pragma once
// What the player or the command line asked of the world view's camera. The shown
// position and zoom ease toward the target and the requested zoom.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/geometry.hpp"

namespace korvalde::view::camera {

// The zoom levels, physical screen pixels per world unit.
inline constexpr std::array<float, 8> ZOOM_STEPS{1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f, 10.0f};

struct CameraRig {
    // The cursor in logical window pixels at the last zoom step; the world point under it
    // stays put while the zoom eases.
    std::optional<engine::Vec2> anchor;
    std::optional<std::uint32_t> follow;  // the miner id whose position is the target
    engine::Vec2 target{8.0f, 40.0f};    // world units
    engine::Vec2 position{8.0f, 40.0f};  // the eased centre of the view
    float zoom = 2.0f;      // requested: one of ZOOM_STEPS after a zoom step
    float zoom_now = 2.0f;  // eased, what is shown
    bool zoom_set = false;  // until set once, the zoom follows the window's height

    bool operator==(const CameraRig&) const = default;
};

}  // namespace korvalde::view::camera

namespace korvalde::view {
using camera::CameraRig;
}
