/*
 * Sets up the two resources the terrain systems share, the art patterns and the map of chunk
 * views, and registers four systems as one chain after the camera has moved. The order matters:
 * views of a replaced world are dropped before streaming looks for missing chunks, so the new
 * world starts filling in the same frame.
 */
#include "game/korvalde/view/terrain/terrain_plugin.hpp"

#include <memory>

#include "game/korvalde/art/terrain/patterns.hpp"
#include "game/korvalde/save/messages.hpp"
#include "game/korvalde/view/ordering.hpp"
#include "game/korvalde/view/terrain/chunk_views.hpp"
#include "game/korvalde/view/terrain/finish_chunk_paint.hpp"
#include "game/korvalde/view/terrain/repaint_edited_chunks.hpp"
#include "game/korvalde/view/terrain/reset_chunks.hpp"
#include "game/korvalde/view/terrain/stream_chunks.hpp"

namespace korvalde::view::terrain {

void TerrainPlugin::build(engine::App& app) {
    // Built once and held as shared const data, so paint tasks can keep their own reference to it.
    app.insert_resource(TerrainArt{std::make_shared<const art::terrain::TerrainPatterns>(art::terrain::build_terrain_patterns())});
    app.insert_resource(ChunkViews{});
    // The lambda is mutable because it owns the message cursor, which has to last from one frame
    // to the next.
    app.add_systems(engine::Update,
                    engine::chain({engine::system("reset_chunks",
                                                  [cursor = engine::MessageCursor<save::WorldReplaced>{}](
                                                      engine::World& w) mutable { reset_chunks(w, cursor); })
                                       .after(CAMERA_MOVED),
                                   engine::system("stream_chunks", stream_chunks).after(CAMERA_MOVED),
                                   engine::system("finish_chunk_paint", finish_chunk_paint).after(CAMERA_MOVED),
                                   engine::system("repaint_edited_chunks", repaint_edited_chunks).after(CAMERA_MOVED)}));
}

}  // namespace korvalde::view::terrain
