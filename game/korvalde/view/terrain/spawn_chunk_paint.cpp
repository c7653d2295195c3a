/*
 * Builds the paint's input in the lambda's capture, which runs on the calling thread, so the
 * worker reads only its own context and the patterns, not the live terrain.
 */
#include "game/korvalde/view/terrain/spawn_chunk_paint.hpp"

#include <utility>

#include "game/korvalde/art/terrain/context.hpp"
#include "game/korvalde/art/terrain/painter.hpp"

namespace korvalde::view::terrain {

ChunkPaint spawn_chunk_paint(engine::TaskPool& pool, const mine_sim::world::Terrain& terrain,
                             const art::terrain::SharedPatterns& patterns, std::int32_t cx, std::int32_t cy) {
    return pool.spawn([context = art::terrain::chunk_context(terrain, cx, cy), patterns] {
        return art::terrain::paint_chunk(context, *patterns);
    });
}

}  // namespace korvalde::view::terrain
