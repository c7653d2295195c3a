#pragma once
// --play: the scripted player builds the factory during normal play.
namespace engine {
class World;
}

namespace korvalde::cli {

// Update, exclusive: one scripted step in every frame whose tick is a multiple of 300 or
// the one after it.
void scripted_play(engine::World& world);

}  // namespace korvalde::cli
