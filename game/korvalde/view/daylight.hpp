#pragma once
// The day-and-night cycle: a pure function of the simulation's tick, recomputed each frame.
#include "engine/core/geometry.hpp"

namespace engine {
class World;
}

namespace korvalde::view {

struct Daylight {
    float hour = 0.0f;     // 24 x day phase; 8.16 at tick 0
    engine::Vec3 zenith;   // sky overhead, linear RGB
    engine::Vec3 horizon;  // sky at the horizon, linear RGB
    engine::Vec3 ambient;  // outdoor light, linear RGB
    float night = 0.0f;    // 1 at full night, 0 by day

    bool operator==(const Daylight&) const = default;
};

// PreUpdate: sets every field of Daylight from Clock.tick and seconds_per_day.
void update_daylight(engine::World& world);

}  // namespace korvalde::view
