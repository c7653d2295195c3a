#pragma once
// The day-and-night cycle: a pure function of the simulation's tick, recomputed each frame.
#include <cstdint>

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

// Where in its day a world stands, 0..1 (double precision). A new world starts at 0.34,
// in full daylight.
double day_phase(std::uint64_t tick, double seconds_per_day);
// The colours and night factor of that phase.
Daylight daylight_at(double phase);

// PreUpdate: sets every field of Daylight from Clock.tick and seconds_per_day.
void update_daylight(engine::World& world);

}  // namespace korvalde::view
