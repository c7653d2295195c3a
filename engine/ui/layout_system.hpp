#pragma once
// The per-frame layout of every UI node: shapes changed texts that are displayed, lays out
// again each root whose subtree changed (against the viewport) and writes ComputedNode
// only where it changed.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/ui/layout.hpp"

namespace engine::ui {

// Order of the UI roots: the order in which they were first laid out, which is spawn order.
struct UiSpawnStamp {
    std::uint64_t value = 0;
};

struct UiStampCounter {
    std::uint64_t next = 0;
};

// What each root's subtree was last laid out from; a root whose inputs are the same this
// frame keeps its results.
struct UiLayoutMemo {
    struct Inputs {
        std::vector<Entity> entities;  // the subtree in preorder
        std::vector<Node> styles;
        std::vector<std::uint32_t> shape;  // per node: child count, text version, has text
        std::vector<float> contents;       // per node: content width and height, scroll x and y
    };
    float viewport_width = -1, viewport_height = -1, scale = -1;
    std::unordered_map<Entity, Inputs> roots;
};

void layout_ui(World& world);

}  // namespace engine::ui
