/*
 * Pure functions that turn the hour, the view and the simulation tick into positions and tints for
 * the sky's parts. Hills and clouds are placed by their parallax factor relative to the view
 * centre, then brought onto the pixel grid by snap. Nothing here keeps state between calls, so a
 * frame can be computed without knowing the one before it.
 */
#include "game/korvalde/view/sky/placement.hpp"

#include <algorithm>
#include <cmath>

#include "game/korvalde/art/art_math.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::view::sky {
namespace {

namespace num = mine_sim::num;

constexpr float ARC_HEIGHT = 330.0f;
constexpr float ARC_WIDTH = 900.0f;
// Views beyond this many row periods from the origin are far past what a float can tell apart.
constexpr std::int64_t MAX_PERIODS = std::int64_t{1} << 40;

// Height above the arc's base line at arc parameter t (0 rising, 1 setting).
float arc_height(float t) { return ARC_HEIGHT * num::sin(art::PI * std::min(t, 1.1f)); }

// The parameter t is the hours since rising over the hours up. For the sun at 12.5 it is (12.5 -
// 5.8) / 13.4 = 0.5, which puts it over the view centre at the top of its arc. After setting, t
// grows past 1 and x moves on, but arc_height caps it at 1.1, about 102 units below the base line.
engine::Vec2 body(float hour, float rise, float hours_up, engine::Vec2 c) {
    const float t = art::rem_pos(hour - rise, 24.0f) / hours_up;
    return {c.x + ARC_WIDTH * (t - 0.5f), 0.8f * c.y + 30.0f + arc_height(t)};
}

float largest(engine::Vec3 v) { return std::max({v.x, v.y, v.z}); }

}  // namespace

float snap(float v, float zoom) {
    if (!(zoom > 0.0f)) return v;
    return num::round_away(v * zoom) / zoom;
}

Bodies sky_bodies(float hour, engine::Vec2 c) { return {body(hour, 5.8f, 13.4f, c), body(hour, 18.6f, 11.6f, c)}; }

float layer_x(const Layer& layer, const engine::Rect& view, float zoom) {
    const float g = 1.0f - layer.factor;
    const float cx = view.center().x;
    // k counts whole periods from the row's parallax shift to the view's left edge. With factor
    // 0.06, centre x 10000 and left edge 9000, the shift is 9400 and k is floor(-400 / 1280) = -1,
    // so copy 0 starts at 8120 and covers the edge.
    const std::int64_t k =
        std::clamp(num::sat_i64(std::floor((view.min.x - cx * g) / LAYER_PERIOD)), -MAX_PERIODS, MAX_PERIODS);
    const std::int64_t left = (std::int64_t{layer.copy} + k) * static_cast<std::int64_t>(LAYER_PERIOD);
    // Only the shift common to the copies is snapped, so they move together and no seam opens
    // between them.
    return static_cast<float>(left) + snap(cx * g, zoom);
}

float layer_y(const Layer& layer, engine::Vec2 c, float zoom) {
    // The rows rise with the camera until it reaches 420 and sink with it below.
    return snap(0.28f * std::min(c.y - 40.0f, 380.0f) * (1.0f - layer.factor) + layer.base_y, zoom);
}

double cloud_span(float window_width, float view_width) {
    return static_cast<double>(std::max(window_width, view_width)) + 800.0;
}

float cloud_x(const Cloud& cloud, std::uint64_t tick, double span, float center_x, float zoom) {
    const double t = mine_sim::ticks_to_seconds(tick);
    double w = std::fmod(static_cast<double>(cloud.speed) * t + static_cast<double>(cloud.x0) -
                             static_cast<double>(center_x) * static_cast<double>(cloud.factor),
                         span);
    // fmod keeps the sign of its first argument, so a camera far to the right gives a negative
    // remainder. With a span of 2720, -100 becomes 2620.
    if (w < 0.0) w += span;
    // Centring the span on the camera puts the wrap at half a span to either side, at least 400
    // units outside the view.
    return snap(static_cast<float>(w - span / 2.0 + static_cast<double>(center_x)), zoom);
}

float cloud_y(const Cloud& cloud, float center_y, float zoom) {
    return snap(cloud.y0 + 0.6f * (1.0f - cloud.factor) * center_y, zoom);
}

engine::platform::Color layer_tint(const Daylight& daylight, float factor) {
    const engine::Vec3 h = daylight.horizon;
    const engine::Vec3 a = daylight.ambient;
    // The floor of 0.05 keeps a dark ambient channel from blowing up the quotient or dividing by
    // zero.
    engine::Vec3 n{h.x / std::max(a.x, 0.05f), h.y / std::max(a.y, 0.05f), h.z / std::max(a.z, 0.05f)};
    const float m = std::max(largest(n), 0.01f);
    n = {n.x / m, n.y / m, n.z / m};
    // The share of hue falls with the factor: about 0.52 for the farthest row at 0.06, about 0.32
    // for the nearest at 0.42.
    const float s = 0.55f * (1.0f - factor);
    const float dark = 1.0f - 0.62f * daylight.night;
    const auto channel = [&](float v) { return dark * ((1.0f - s) + s * v); };
    return engine::platform::Color::linear(channel(n.x), channel(n.y), channel(n.z), 1.0f);
}

engine::platform::Color cloud_tint(const Daylight& daylight) {
    const engine::Vec3 h = daylight.horizon;
    const float m = std::max(largest(h), 0.01f);
    const float dark = 1.0f - 0.55f * daylight.night;
    const auto channel = [&](float v) { return (0.55f + 0.45f * (v / m)) * dark; };
    return engine::platform::Color::linear(channel(h.x), channel(h.y), channel(h.z), 1.0f - 0.45f * daylight.night);
}

}  // namespace korvalde::view::sky
