#pragma once
// Which nodes lie under a point, topmost first. A node that blocks ends the list below
// it; a node that ignores the pointer is neither listed nor blocks.
#include <cstddef>
#include <span>
#include <vector>

namespace engine::ui {

struct HitNode {
    float x = 0, y = 0, width = 0, height = 0;  // physical pixels
    float clip_left = 0, clip_right = 0;        // the range ancestors let show
    float clip_top = 0, clip_bottom = 0;
    bool hoverable = true;
    bool blocks = true;
};

// `nodes` in stacking order, bottom first; returns their indices.
std::vector<std::size_t> hit_test(std::span<const HitNode> nodes, float x, float y);

}  // namespace engine::ui
