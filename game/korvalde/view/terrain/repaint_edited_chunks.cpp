/*
 * Drains the terrain's changed-tile list once per call and sorts the work by chunk with
 * group_repaints. A chunk with a view gets one of two treatments: a few tiles are painted straight
 * into its existing image on this thread, while many tiles, or a paint still running, lead to a
 * new task stored in the view. Both paths read the terrain as it is now, so the list only says
 * where to paint, not what.
 */
#include "game/korvalde/view/terrain/repaint_edited_chunks.hpp"

#include <utility>
#include <vector>

#include "engine/core/task_pool.hpp"
#include "engine/core/world.hpp"
#include "game/korvalde/art/terrain/context.hpp"
#include "game/korvalde/art/terrain/painter.hpp"
#include "game/korvalde/view/terrain/chunk_views.hpp"
#include "game/korvalde/view/terrain/repaint_groups.hpp"
#include "game/korvalde/view/terrain/spawn_chunk_paint.hpp"

namespace korvalde::view::terrain {
namespace {

using mine_sim::world::Terrain;

void repaint_in_place(engine::platform::Images& images, const Terrain& terrain, const TerrainArt& art,
                      const ChunkView& view, const RepaintGroup& group) {
    // This path is reached only when no task is running, so a view without an image has nothing to
    // patch.
    if (!view.image) return;
    // Only these tiles' rectangle goes to the renderer again, not the whole image.
    engine::platform::Image* image = images.get_mut(view.image, group.pixel_bounds());
    // The painter writes into these bytes directly, so an image that is gone or shorter than a
    // full chunk is left alone.
    if (image == nullptr || image->bytes.size() < art::terrain::CHUNK_BYTES) return;
    const art::terrain::ChunkContext context = art::terrain::chunk_context(terrain, group.chunk.cx, group.chunk.cy);
    for (const LocalTile& t : group.tiles) art::terrain::paint_tile(context, *art.patterns, t.x, t.y, image->bytes);
}

}  // namespace

void repaint_edited_chunks(engine::World& world) {
    const auto* seen = world.try_resource<Terrain>();
    // Looks through the const pointer first, so a frame without changes asks for no mutable
    // access.
    if (seen == nullptr || seen->dirty.empty()) return;
    Terrain& terrain = world.resource_mut<Terrain>();
    // Moving the list out empties it before any painting, so each change is handled once, even
    // when its chunk has no view.
    const std::vector<mine_sim::world::TilePos> changed = std::exchange(terrain.dirty, {});
    auto& views = world.resource_mut<ChunkViews>();
    const auto& art = world.resource<TerrainArt>();
    auto& images = world.resource_mut<engine::platform::Images>();
    for (const RepaintGroup& group : group_repaints(changed)) {
        const auto entry = views.chunks.find(group.chunk);
        if (entry == views.chunks.end()) continue;  // painted from the current tiles when it streams in
        ChunkView& view = entry->second;
        // One changed tile gives a chunk at most 9 tiles, well under the limit of 61, so single
        // edits are painted in place.
        if (view.task || group.tiles.size() >= WHOLE_CHUNK_TILES) {
            // A paint in flight took its tiles before these changes: replacing it cancels it.
            view.task = spawn_chunk_paint(world.resource_mut<engine::TaskPool>(), terrain, art.patterns,
                                          group.chunk.cx, group.chunk.cy);
        } else {
            repaint_in_place(images, terrain, art, view, group);
        }
    }
}

}  // namespace korvalde::view::terrain
