#pragma once
// The simulation's tick counter. The simulation never reads a real clock: one tick is
// 1/30 s by definition.
#include <cstdint>

namespace engine {
class World;
}

namespace mine_sim {

inline constexpr std::uint64_t TICKS_PER_SECOND = 30;
// One tick in seconds: the fixed step, and the float every per-tick sum adds.
inline constexpr float TICK_SECONDS = 1.0f / static_cast<float>(TICKS_PER_SECOND);

// The seconds that `ticks` ticks last.
[[nodiscard]] constexpr double ticks_to_seconds(std::uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(TICKS_PER_SECOND);
}

// The clock stops here (2^53 ticks, some 9.5 million years of play): up to it every tick
// converts exactly to a double, as the daylight and rate figures need, and it never wraps.
// A save with a later tick is refused.
inline constexpr std::uint64_t MAX_TICK = std::uint64_t{1} << 53;

// Persistence inserts it with the world; the plugin does not.
struct Clock {
    std::uint64_t tick = 0;  // ticks since the world was created
    bool operator==(const Clock&) const = default;
};

// `tick` moved on by `ticks`, held at MAX_TICK.
[[nodiscard]] constexpr std::uint64_t advance_tick(std::uint64_t tick, std::uint64_t ticks) {
    return tick >= MAX_TICK || ticks >= MAX_TICK - tick ? MAX_TICK : tick + ticks;
}

// First system of SimTick: advances Clock and drops unloads older than the rate window.
void tick_clock(engine::World& world);

}  // namespace mine_sim
