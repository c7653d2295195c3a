#pragma once
// A new world: every chunk view and paint of the old one goes.
#include "engine/core/message.hpp"
#include "game/korvalde/save/messages.hpp"

namespace engine {
class World;
}

namespace korvalde::view::terrain {

// Update, first of the terrain systems: on WorldReplaced empties ChunkViews, despawning
// the sprites and cancelling the paints.
void reset_chunks(engine::World& world, engine::MessageCursor<save::WorldReplaced>& cursor);

}  // namespace korvalde::view::terrain
