/*
 * Asks the caller's cursor for a WorldReplaced message and, if there is one, drops all chunk
 * views; without the message resource it does nothing.
 */
#include "game/korvalde/view/terrain/reset_chunks.hpp"

#include "engine/core/world.hpp"
#include "game/korvalde/view/terrain/chunk_views.hpp"

namespace korvalde::view::terrain {

void reset_chunks(engine::World& world, engine::MessageCursor<save::WorldReplaced>& cursor) {
    if (!world.has_resource<engine::Messages<save::WorldReplaced>>() || !cursor.any(world)) return;
    drop_all_chunks(world, world.resource_mut<ChunkViews>());
}

}  // namespace korvalde::view::terrain
