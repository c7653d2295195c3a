#pragma once
// What the layout computes for each node, in physical pixels of the render target.
#include <cstdint>
#include <limits>

#include "engine/ui/pointer.hpp"
#include "engine/ui/style.hpp"

namespace engine::ui {

struct ComputedNode {
    bool shown = false;  // false for a display-none node and everything under it
    float x = 0, y = 0, width = 0, height = 0;  // border box, whole pixels, y down
    float clip_left = -std::numeric_limits<float>::infinity();  // the range ancestors let show
    float clip_right = std::numeric_limits<float>::infinity();
    float clip_top = -std::numeric_limits<float>::infinity();
    float clip_bottom = std::numeric_limits<float>::infinity();
    float scroll_max_x = 0, scroll_max_y = 0;  // how far a Scroll node can scroll, on each axis
    std::uint32_t stack_index = 0;  // drawing and picking order, 0 at the bottom
    float scale = 1;                // logical px -> physical px when laid out

    float center_x() const { return x + width / 2.0f; }
    float center_y() const { return y + height / 2.0f; }
    [[nodiscard]] bool contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height && px >= clip_left && px < clip_right &&
               py >= clip_top && py < clip_bottom;
    }
    bool operator==(const ComputedNode&) const = default;
};

// The global UI scale: multiplies every px length (fonts are rasterised at size x scale).
struct UiScale {
    float value = 1;

    // The scale applied: a value that is not a positive finite number counts as 1.
    float effective() const { return value > 0 && value < 1e6f ? value : 1.0f; }
};

// The render target the interface is laid out on and drawn into, in physical pixels.
// `scale_factor` converts the target's logical pixels (pointer positions) to physical ones.
struct UiViewport {
    float width = 0, height = 0;
    float scale_factor = 1;
    PointerTarget target;  // pointers elsewhere do not pick the interface
};

}  // namespace engine::ui
