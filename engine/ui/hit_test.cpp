/*
 * Walks the nodes from last to first, so the topmost hit comes first, and stops at the first hit
 * that blocks.
 */
#include "engine/ui/hit_test.hpp"

namespace engine::ui {

std::vector<std::size_t> hit_test(std::span<const HitNode> nodes, float x, float y) {
    std::vector<std::size_t> out;
    for (std::size_t k = nodes.size(); k-- > 0;) {
        const HitNode& n = nodes[k];
        if (!n.hoverable && !n.blocks) continue;
        // Ranges are half open: of two nodes that meet at x = 10, only the right one contains 10.
        const bool inside = x >= n.x && x < n.x + n.width && y >= n.y && y < n.y + n.height &&
                            x >= n.clip_left && x < n.clip_right && y >= n.clip_top && y < n.clip_bottom;
        if (!inside) continue;
        if (n.hoverable) out.push_back(k);
        if (n.blocks) break;
    }
    return out;
}

}  // namespace engine::ui
