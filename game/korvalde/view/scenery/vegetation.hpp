#pragma once
// The plants along the surface: background trees, the simulation's trees with their
// stumps, bushes and grass tufts. None is stored: each column's plants follow from the
// world seed and the column, so they are built in groups of 16 columns as the view comes
// near and dropped when it has gone.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/message.hpp"
#include "game/korvalde/save/messages.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace engine {
class World;
}

namespace korvalde::view::scenery {

inline constexpr std::int32_t GROUP_COLUMNS = 16;
inline constexpr std::int32_t VIEW_MARGIN_COLUMNS = 6;  // columns built beyond each side of the view
inline constexpr std::int32_t KEPT_GROUPS = 2;          // groups kept beyond the range before they go

// Every swaying plant: its phase along the surface and the size of one frame of its strip.
struct Sways {
    float phase = 0.0f;  // 0.011 x the sprite's x in px
    float frame_width = 0.0f;
    float frame_height = 0.0f;
    bool operator==(const Sways&) const = default;
};

// A choppable tree, the same tree the simulation's tree_at reports.
struct Tree {
    engine::Entity stump;
    std::uint32_t variant = 0;  // index into SceneryArt::trees
    std::int32_t column = 0;
    std::uint8_t stage = 0;  // 0 grown, 1 half size, 2 quarter size, 3 hidden
    bool operator==(const Tree&) const = default;
};

enum class PlantKind : std::uint8_t { BackgroundTree, Tree, Bush, Grass };

// One plant a column grows, before it becomes a sprite.
struct PlantPlan {
    PlantKind kind = PlantKind::Grass;
    std::uint32_t variant = 0;  // index into the art list of its kind
    float dx = 0.0f;            // px right of the column's left edge
    float sink = 0.0f;          // px below the ground line
    float z = 0.0f;
    float tint = 1.0f;
    bool operator==(const PlantPlan&) const = default;
};

// The plants of column x in the order they are spawned (a tree's stump comes right after it).
std::vector<PlantPlan> plan_column(const mine_sim::world::Terrain& terrain, std::int32_t x);
// All plants of one column face the same way.
bool column_mirrored(std::uint64_t seed, std::int32_t x);
// Whether column x counts as on a levelled pad for the plants (from - 1 .. to).
bool on_pad(const mine_sim::world::Terrain& terrain, std::int32_t x);

// What spawn_surface_scenery keeps between frames.
struct SurfacePlants {
    std::unordered_map<std::int32_t, std::vector<engine::Entity>> groups;  // group -> its entities
    std::size_t pads_seen = 0;
    engine::MessageCursor<save::WorldReplaced> replaced;
};

// Update, first of the scenery chain: rebuilds everything on a new world or a new pad, then
// drops groups far outside ViewArea and builds the missing ones in range.
void spawn_surface_scenery(engine::World& world, SurfacePlants& plants);

}  // namespace korvalde::view::scenery
