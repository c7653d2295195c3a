#pragma once
// Replacing the world with a new one on the player's request.
namespace engine {
class World;
}

namespace korvalde::save {

// Update, exclusive, every frame: on any pending NewWorld saves the old world, keeps a copy
// of its save as "previous.json", applies a new world and writes WorldReplaced and SaveNow.
// When the old world cannot be saved or copied, no new world is made and the notice says why.
void start_new_world(engine::World& world);

}  // namespace korvalde::save
