#pragma once
// Saving the world: when it happens (save_triggers) and what it does (save_world).
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace korvalde::save {

// Seconds of real time after the last trigger that make the next save due.
inline constexpr float AUTOSAVE_SECONDS = 30.0f;

// Writes the world to SaveState's path (nothing without one). On success the notice is
// cleared; on failure it is set and logged, and the failure's text is returned.
[[nodiscard]] std::optional<std::string> save_world(engine::World& world);

// Last, exclusive, every frame: saves when SaveNow or an exit is pending (the shell turns a
// window's close request into an exit) or the autosave time has passed; clears every
// pending SaveNow.
void save_triggers(engine::World& world);

}  // namespace korvalde::save
