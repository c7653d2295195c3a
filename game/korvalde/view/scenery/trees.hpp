#pragma once
// The choppable trees follow the simulation: their size from the growth tree_at reports,
// their stump while they regrow, and a falling copy when one is felled.
#include <cstdint>

#include "engine/core/message.hpp"
#include "sim/mine_sim/events.hpp"

namespace engine {
class World;
}

namespace korvalde::view::scenery {

inline constexpr float FALL_SECONDS = 1.3f;  // the tilt takes this long
inline constexpr float FALL_GONE = 2.2f;     // faded out and despawned after this long

// A felled tree's copy, toppling about its foot and fading out.
struct Falling {
    float age = 0.0f;        // seconds of virtual time since the felling
    float direction = 1.0f;  // +1 counter-clockwise (falls left), -1 clockwise (falls right)
    bool operator==(const Falling&) const = default;
};

// 0 grown (g >= 1), 1 half size, 2 quarter size, 3 hidden (g <= 0.15).
std::uint8_t tree_stage(float growth);
// The frame size divisor of a stage: 1, 2, 4, 4.
float stage_divisor(std::uint8_t stage);
// Trees right of the shaft fall to the right.
float fall_direction(std::int32_t column);
// The copy's rotation in radians after `age` seconds.
float fall_rotation(float direction, float age);

// Update, second of the scenery chain.
void update_trees(engine::World& world);

struct FallingTrees {
    engine::MessageCursor<mine_sim::SimEvent> events;
};
// Update, third of the scenery chain: ages the falling copies, then copies each tree felled
// since the last frame.
void fall_trees(engine::World& world, FallingTrees& state);

}  // namespace korvalde::view::scenery
