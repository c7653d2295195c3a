#pragma once
// --play: the scripted player builds the factory during normal play.
#include <cstdint>

namespace engine {
class World;
}

namespace korvalde::cli {

// Ticks between the scripted player's steps, in play and in a fast-forward alike.
inline constexpr std::uint64_t SCRIPTED_STEP_TICKS = 300;

// Update, exclusive: one scripted step in every frame whose tick is a multiple of
// SCRIPTED_STEP_TICKS or the one after it.
void scripted_play(engine::World& world);

}  // namespace korvalde::cli
