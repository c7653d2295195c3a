#pragma once
// The part of the world on screen this frame, in world units (y up). Written by
// update_view_area; read by every system that places things relative to the view.
#include "engine/core/geometry.hpp"

namespace korvalde::view::camera {

struct ViewArea {
    engine::Rect rect;  // all zero until the first frame's update
    bool operator==(const ViewArea&) const = default;
};

}  // namespace korvalde::view::camera
