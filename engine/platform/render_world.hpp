#pragma once
// Turns the world's sprites and material quads into sorted vertex batches for one camera:
// global transforms through engine::Parent, visibility, culling to the view, z order with
// ties in spawn order, and runs of one texture merged into one draw.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/platform/camera.hpp"
#include "engine/platform/gl_renderer.hpp"

namespace engine::platform {

class WorldExtractor {
public:
    // The frame for `camera` at `camera_transform` drawing into `target_size` pixels.
    const WorldFrame& extract(World& world, const Camera2d& camera, const Transform& camera_transform,
                              Vec2 target_size);
    std::uint32_t sprites() const { return sprites_; }

private:
    struct Item {
        float z;
        std::uint64_t order;
        std::uint32_t image_id;
        std::uint32_t material_id;
        SpriteVertex corners[4];
    };
    std::uint64_t order_of(Entity e);

    WorldFrame frame_;
    std::vector<Item> items_;
    struct SortKey {
        float z;
        std::uint32_t item;
        std::uint64_t order;
    };
    std::vector<SortKey> keys_;
    std::unordered_map<std::uint64_t, std::uint64_t> orders_;
    std::uint64_t next_order_ = 0;
    std::uint32_t sprites_ = 0;
};

// The transform of `e` in the world, through its parents (identity without a Transform).
Affine2 global_affine(const World& world, Entity e);
// Whether `e` is drawn: Hidden hides it and, through Inherited, its descendants.
[[nodiscard]] bool is_visible(const World& world, Entity e);

}  // namespace engine::platform
