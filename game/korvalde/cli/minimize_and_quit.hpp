#pragma once
// --minimize and --quit: minimise the window after 2 s; save and quit after the delay.
namespace engine {
class World;
}

namespace korvalde::cli {

inline constexpr float MINIMIZE_AFTER_SECONDS = 2.0f;

// Update, only while the primary window exists. `requested` remembers the one minimise.
void minimize_and_quit(engine::World& world, bool& requested);

}  // namespace korvalde::cli
