#pragma once
// Flex layout of a forest of UI nodes, independent of the world: the UI system copies the
// nodes in, runs `compute_layout` and reads the rectangles back.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/ui/style.hpp"
#include "engine/ui/text_shaping.hpp"

namespace engine::ui {

inline constexpr std::uint32_t NO_NODE = UINT32_MAX;

struct LayoutNode {
    // in
    Node style;
    std::uint32_t first_child = 0;  // into LayoutTree::children
    std::uint32_t child_count = 0;
    const ShapedText* text = nullptr;  // a text node measures itself
    float content_width = 0;           // natural content size (an image's), physical px
    float content_height = 0;
    float scroll_x = 0, scroll_y = 0;  // how far a scrolling node is scrolled (ScrollPosition), px

    // out, physical pixels; rectangles are snapped to whole pixels
    bool shown = false;  // false inside a display-none subtree
    float x = 0, y = 0, width = 0, height = 0;  // border box, from the viewport's top left
    float text_width = 0;                       // the width a text wraps in (unsnapped)
    float clip_left = -std::numeric_limits<float>::infinity();  // what ancestors let show
    float clip_right = std::numeric_limits<float>::infinity();
    float clip_top = -std::numeric_limits<float>::infinity();
    float clip_bottom = std::numeric_limits<float>::infinity();
    float scroll_max_x = 0, scroll_max_y = 0;  // how far a scrolling node's content can move

    // scratch: position inside the parent and size, before snapping
    float local_x = 0, local_y = 0, local_width = 0, local_height = 0;
};

struct LayoutTree {
    std::vector<LayoutNode> nodes;
    std::vector<std::uint32_t> children;
    std::vector<std::uint32_t> roots;  // in stacking order

    // Appends a node; returns its index. Children are attached with `set_children`.
    std::uint32_t add(const Node& style);
    void set_children(std::uint32_t parent, const std::vector<std::uint32_t>& kids);
};

// Lays every root out against a viewport (physical pixels); px lengths are multiplied by
// `scale`.
void compute_layout(LayoutTree& tree, float viewport_width, float viewport_height, float scale);

}  // namespace engine::ui
