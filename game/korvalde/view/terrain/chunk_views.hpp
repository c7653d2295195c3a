#pragma once
// The terrain view's table: one sprite per chunk of 16 x 16 tiles near the view, its
// current image and the paint in flight for it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/task_pool.hpp"
#include "engine/platform/image.hpp"
#include "game/korvalde/art/terrain/patterns.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace engine {
class World;
}

namespace korvalde::view::terrain {

using mine_sim::world::ChunkKey;

// A chunk image's RGBA bytes, painted on the task pool. Dropping it cancels the paint.
using ChunkPaint = engine::Task<std::vector<std::uint8_t>>;

struct ChunkView {
    engine::platform::ImageHandle image;  // null until the first paint has finished
    engine::Entity entity;                // the sprite, spawned with the entry
    std::optional<ChunkPaint> task;       // the paint in flight, at most one
};

// Every entry owns its entity and its task: remove entries with drop_chunk (or
// drop_all_chunks) so the sprite goes with them.
struct ChunkViews {
    std::unordered_map<ChunkKey, ChunkView, mine_sim::world::ChunkKeyHash> chunks;

    std::size_t size() const { return chunks.size(); }
    // Chunks with an image on screen (a repaint may be in flight for some of them).
    std::size_t shown() const;
    // Chunks with a paint in flight, first paints and repaints.
    std::size_t pending() const;
};

// The painters' read-only rock textures, built once and shared with every paint task.
struct TerrainArt {
    art::terrain::SharedPatterns patterns;
};

// Despawns the view's sprite; the caller erases the entry, which releases the image and
// cancels the paint.
void despawn_chunk(engine::World& world, const ChunkView& view);
// Empties the table, despawning every sprite and cancelling every paint.
void drop_all_chunks(engine::World& world, ChunkViews& views);

}  // namespace korvalde::view::terrain
