#pragma once
// --shot: a screenshot of the off-screen image after --wait seconds, then exit.
#include <optional>

namespace engine {
class World;
}

namespace korvalde::cli {

// Time left for the picture to be written before the run ends.
inline constexpr float SHOT_EXIT_AFTER_SECONDS = 1.5f;

// Update. `requested_at` is the elapsed time of the request, once made.
void take_shot(engine::World& world, std::optional<float>& requested_at);

}  // namespace korvalde::cli
