#pragma once
// The simulation's tick counter. The simulation never reads a real clock: one tick is
// 1/30 s by definition.
#include <cstdint>

namespace engine {
class World;
}

namespace mine_sim {

inline constexpr std::uint64_t TICKS_PER_SECOND = 30;

// Persistence inserts it with the world; the plugin does not.
struct Clock {
    std::uint64_t tick = 0;  // ticks since the world was created
    bool operator==(const Clock&) const = default;
};

// First system of SimTick: advances Clock and drops unloads older than the rate window.
void tick_clock(engine::World& world);

}  // namespace mine_sim
