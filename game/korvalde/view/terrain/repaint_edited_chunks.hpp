#pragma once
// Brings shown chunk images up to date with the tiles the simulation changed.
namespace engine {
class World;
}

namespace korvalde::view::terrain {

// Update, last of the terrain systems: takes the terrain's changed-tile list (leaving it
// empty) and repaints the changed tiles and their neighbours in place, or, for a chunk
// with many of them or a paint in flight, starts a whole-chunk paint in place of the old.
void repaint_edited_chunks(engine::World& world);

}  // namespace korvalde::view::terrain
