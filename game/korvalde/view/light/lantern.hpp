#pragma once
// What makes an entity a light: a Lantern feeds the light grid at the entity's position;
// a Halo marks a glow sprite whose alpha flickers and fades with the time of day.
#include "engine/core/geometry.hpp"

namespace korvalde::view::light {

struct Lantern {
    engine::Vec3 color;       // linear light added to the grid; zero gives no light
    bool night_only = false;  // scaled by Daylight.night
    bool operator==(const Lantern&) const = default;
};

struct Halo {
    float alpha = 0.0f;       // the glow's alpha before the time of day and the flicker
    bool night_only = false;  // scaled by Daylight.night
    bool operator==(const Halo&) const = default;
};

}  // namespace korvalde::view::light
