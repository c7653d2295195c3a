#pragma once
// The systems that draw the miners.
namespace engine {
class World;
}

namespace korvalde::view::actors {

// Startup: paints the stepladder and inserts LadderArt.
void build_ladder_art(engine::World& world);
// Gives every miner seen for the first time its frame strip, its ladder and its lantern.
void dress_new_miners(engine::World& world);
// Removes the ladders and lanterns of miners that are gone.
void despawn_orphan_views(engine::World& world);
// Each frame: the frame, flip and position of every dressed miner and of its parts.
void place_miners(engine::World& world);

}  // namespace korvalde::view::actors
