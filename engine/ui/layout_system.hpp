#pragma once
// The per-frame layout of every UI node: shapes changed texts, runs the flex layout on the
// viewport and writes each node's ComputedNode (only where it changed).
#include <cstdint>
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

// What the last layout was computed from; a frame with the same inputs keeps its results.
class UiLayoutMemo {
public:
    bool matches(const LayoutTree& tree, const std::vector<Entity>& entities,
                 const std::vector<std::uint32_t>& text_versions, float width, float height, float scale) const;
    void remember(const LayoutTree& tree, const std::vector<Entity>& entities,
                  const std::vector<std::uint32_t>& text_versions, float width, float height, float scale);

private:
    struct Shape {
        std::uint32_t first_child, child_count;
        bool text;
        float content_width, content_height;
    };
    bool valid = false;
    float viewport_width = 0, viewport_height = 0, scale = 0;
    std::vector<Entity> entities;
    std::vector<std::uint32_t> text_versions;
    std::vector<std::uint32_t> roots;
    std::vector<std::uint32_t> children;
    std::vector<Node> styles;
    std::vector<Shape> shapes;
};

void layout_ui(World& world);

}  // namespace engine::ui
