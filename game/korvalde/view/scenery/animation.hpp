#pragma once
// What keeps the surface alive without painting: plants step through their sway frames,
// store heaps show the stock in eight stages, the hoist wheel turns while miners ride.
#include <cstdint>
#include <span>

#include "sim/mine_sim/miner/miner.hpp"

namespace engine {
class World;
}

namespace korvalde::view::scenery {

inline constexpr float WHEEL_FRAMES_PER_SECOND = 7.0f;
inline constexpr float WHEEL_FRAME_COUNT = 8.0f;
inline constexpr float WHEEL_FRAME_SIZE = 40.0f;
inline constexpr float HEAP_WIDTH = 44.0f;
inline constexpr float HEAP_HEIGHT = 52.0f;

// The sway frame 0 .. 4 (2 upright) at `seconds` of virtual time for a plant of `phase`.
std::int32_t sway_frame(float seconds, float phase);
// The heap stage 0 .. 7 for a stock of n.
std::uint32_t heap_stage(std::uint32_t n);
// -1, 0 or +1: climbers on the shaft's line heading for the store against all other climbers.
float wheel_drive(std::span<const mine_sim::miner::Body* const> bodies);
// The wheel's angle in frames after turning by `drive` for dt seconds, in [0, 8).
float turn_wheel(float phase, float drive, float dt);

// Update, fourth of the scenery chain: plants that are visible and overlap ViewArea.
void animate_sways(engine::World& world);
// Update, fifth.
void update_heaps(engine::World& world);

struct WheelAngle {
    float phase = 0.0f;  // in frames, 0 <= phase < 8; never reset
};
// Update, sixth.
void animate_wheel(engine::World& world, WheelAngle& angle);

}  // namespace korvalde::view::scenery
