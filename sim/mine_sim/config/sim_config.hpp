#pragma once
// The tunable constants of the simulation, read once at start from assets/config.json.
// Miners copy their speeds and capacity when created; the rest is read where used.
#include <cstdint>

namespace mine_sim::config {

struct SimConfig {
    std::uint32_t starting_miners = 3;
    float walk_speed = 2.1f;   // tiles per second
    float climb_speed = 1.7f;  // tiles per second in the shaft
    float dig_speed = 1.0f;    // tiles per second at hardness 1
    std::uint32_t carry_capacity = 7;
    std::int32_t level_length = 10;  // gallery columns the deepest level grows to
    std::int32_t level_growth = 6;   // further columns for each level below a level
    float seconds_per_day = 600.0f;
    bool operator==(const SimConfig&) const = default;
};

}  // namespace mine_sim::config
