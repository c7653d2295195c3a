#pragma once
// Where the sky puts its sun, moon, hill rows and clouds for a view, and how it tints them.
// Positions are snapped to whole physical pixels so the pixel art does not shimmer.
#include <cstdint>

#include "engine/core/geometry.hpp"
#include "engine/platform/color.hpp"
#include "game/korvalde/view/daylight.hpp"
#include "game/korvalde/view/sky/backdrop.hpp"

namespace korvalde::view::sky {

// round(v x zoom) / zoom, half away from zero; v itself for a zoom that is not positive.
float snap(float v, float zoom);

struct Bodies {
    engine::Vec2 sun;
    engine::Vec2 moon;
    bool operator==(const Bodies&) const = default;
};

// The sun rises at hour 5.8 and sets at 19.2, the moon rises at 18.6 and sets at 6.2; each
// crosses 900 units of sky above the view centre `c`, and rests just under its arc's base
// line while it is down.
Bodies sky_bodies(float hour, engine::Vec2 c);

// The left edge of a hill row's copy, and its bottom edge. The copies are counted from
// the first that reaches the view's left edge, in 64-bit arithmetic.
float layer_x(const Layer& layer, const engine::Rect& view, float zoom);
float layer_y(const Layer& layer, engine::Vec2 c, float zoom);

// The span the clouds wrap over: the widest view (the window's width at zoom 1, or the
// view itself if ever wider) and 400 units beyond it on each side. Zooming does not move
// the clouds.
double cloud_span(float window_width, float view_width);
// A cloud's centre. The drift uses the tick in double precision, so it stays smooth however
// long the world has run.
float cloud_x(const Cloud& cloud, std::uint64_t tick, double span, float center_x, float zoom);
float cloud_y(const Cloud& cloud, float center_y, float zoom);

// Farther rows take more of the horizon's hue; all darken at night. The light overlay
// multiplies them by the outdoor light, which the division by `ambient` undoes.
engine::platform::Color layer_tint(const Daylight& daylight, float factor);
engine::platform::Color cloud_tint(const Daylight& daylight);

}  // namespace korvalde::view::sky
