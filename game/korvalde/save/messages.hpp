#pragma once
// What the rest of the game asks of persistence, and what it hears back.
namespace korvalde::save {

// Save the world in this frame's Last schedule (F5, and after a new world).
struct SaveNow {};
// Replace the world with a new one (the confirmed new-world button).
struct NewWorld {};
// The world was replaced: views built from the old world must be rebuilt.
struct WorldReplaced {};

}  // namespace korvalde::save
